#include "server/chat/guild_lines.h"

#include "server.pb.h"
#include "server/core/store.h"

namespace GuildLines {
namespace {

constexpr int kLinesKept = 100;

}  // namespace

void Add(const std::string& guildId, data::GuildChatItem item) {
  server::GuildChatSaveData& saved = Store::Get<server::GuildChatSaveData>(guildId);
  saved.set_guildid(guildId);
  *saved.add_list() = std::move(item);
  if (saved.list_size() > kLinesKept) saved.mutable_list()->DeleteSubrange(0, saved.list_size() - kLinesKept);
}

const data::GuildChatData& Of(const std::string& guildId) {
  static data::GuildChatData lines;
  lines.Clear();
  for (const data::GuildChatItem& item : Store::Get<server::GuildChatSaveData>(guildId).list())
    *lines.add_list() = item;
  return lines;
}

}  // namespace GuildLines
