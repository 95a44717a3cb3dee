/*
 * Turns the server's refusals into log lines and tips for the guild's requests. A single table
 * pairs the ordinary refusals with their texts, and both WithCodeTips and RequestCodeTip read it,
 * so a new row reaches both. Other codes are only logged.
 */
#include "game/guild/guild_replies.h"

#include "base/debug.h"
#include "game/guild/guild_rules.h"
#include "game/map/manager/map_registries.h"
#include "game/map/view/map_object.h"
#include "schema/member_name.h"

namespace GuildModel {
namespace {

constexpr std::pair<network::Status, TextId> kCodeTips[] = {
    {network::StatusGuildNameRepeated, 214000141},
    {network::StatusGuildAlreadyInGuild, 214000064},
    {network::StatusGuildNotInGuild, 214000138},
    {network::StatusGuildGuildNotExist, 214000139},
    {network::StatusGuildOverMaxMemberCount, kGuildFullText},
    {network::StatusNotInList, 214000155},
    {network::StatusGuildQuitCError, 214000140},
    {network::StatusGuildAppointError, 214000154},
    {network::StatusGuildPositionExist, 214000043},
};

}  // namespace

ServerCallback Logged(std::string line, const ServerCallback& reply) {
  return reply.OnError([line = std::move(line)](int code) { LogRefusal(line, code); });
}

void LogRefusal(const std::string& line, int code) {
  Debug::LogErrorFormat(line, code, Schema::MemberName(static_cast<network::Status>(code)));
}

// Hands the table's codes to Tolerate with a handler that shows the tip and then runs `onRefused`.
// The rest go to the handler that Logged adds.
ServerCallback WithCodeTips(std::string line, const ServerCallback& reply, Action onRefused) {
  std::vector<int> codes;
  for (const auto& [code, text] : kCodeTips) codes.push_back(code);
  return Logged(std::move(line), reply.Tolerate(std::move(codes), [onRefused](int code) {
    // The result can be ignored, because only codes taken from the table get here.
    RequestCodeTip(code);
    Run(onRefused);
  }));
}

bool RequestCodeTip(int code) {
  for (const auto& [refusal, text] : kCodeTips) {
    if (refusal != code) continue;
    ShowTip(text);
    return true;
  }
  return false;
}

void RefreshGuildBuilding() {
  // The map may hold no guild hall at the time; then there is nothing to redraw.
  if (MapMgr::GuildBuildMapObject) MapMgr::GuildBuildMapObject->Refresh();
}

}  // namespace GuildModel
