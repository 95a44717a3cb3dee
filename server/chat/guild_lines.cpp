#include "server/chat/guild_lines.h"

#include "server.pb.h"
#include "server/chat/line_limits.h"
#include "server/core/store.h"
#include "server/pvp/fights.h"

namespace GuildLines {
namespace {

constexpr int kLinesKept = 100;

/// The stored lines, less those longer than a client sends, which servers before this one kept.
server::GuildChatSaveData& Mended(const std::string& guildId) {
  server::GuildChatSaveData& saved = Store::Get<server::GuildChatSaveData>(guildId);
  auto& list = *saved.mutable_list();
  const auto tooLong = [](const data::GuildChatItem& item) { return !LineLimits::Fits(item.content()); };
  if (std::ranges::any_of(list, tooLong)) list.erase(std::remove_if(list.begin(), list.end(), tooLong), list.end());
  return saved;
}

}  // namespace

void Add(const std::string& guildId, data::GuildChatItem item) {
  server::GuildChatSaveData& saved = Mended(guildId);
  saved.set_guildid(guildId);
  *saved.add_list() = std::move(item);
  if (saved.list_size() <= kLinesKept) return;
  const int dropped = saved.list_size() - kLinesKept;
  // A result that no kept line shows any longer can be replayed by nobody, so its record goes.
  for (int i = 0; i < dropped; ++i) {
    if (const auto& line = saved.list(i); line.type() == data::ChatMessageTypeFriendlyMatchResult) {
      Fights::ResultLineGone(line.result().matchid());
    }
  }
  saved.mutable_list()->DeleteSubrange(0, dropped);
}

const data::GuildChatData& Of(const std::string& guildId) {
  static data::GuildChatData lines;
  lines.Clear();
  for (const data::GuildChatItem& item : Mended(guildId).list()) *lines.add_list() = item;
  return lines;
}

}  // namespace GuildLines
