#include "server/chat/world_chat.h"

#include "base/json.h"
#include "cmd.pb.h"
#include "platform/crypto.h"
#include "server/core/store.h"

namespace WorldChat {
namespace {

constexpr size_t kWorldLinesKept = 30;
constexpr std::string_view kWorldLines = "world chat";

}  // namespace

void Keep(const data::ChatBroadcastData& line) {
  Json& kept = Store::Note(std::string(kWorldLines));
  Json::Array lines = kept.IsArray() ? kept.AsArray() : Json::Array{};
  lines.push_back(Json(Crypto::ToBase64(line.SerializeAsString())));
  while (lines.size() > kWorldLinesKept) lines.erase(lines.begin());
  kept = Json(lines);
}

std::vector<data::ChatBroadcastData> Lines() {
  std::vector<data::ChatBroadcastData> lines;
  const Json& kept = Store::Note(std::string(kWorldLines));
  if (!kept.IsArray()) return lines;
  for (const Json& text : kept.AsArray()) {
    data::ChatBroadcastData line;
    if (const auto bytes = Crypto::FromBase64(text.AsString()); bytes && line.ParseFromString(*bytes)) {
      lines.push_back(line);
    }
  }
  return lines;
}

/// The latest world lines, for a player who has just signed in to chat.
void ShowTo(const User& user) {
  for (const data::ChatBroadcastData& line : Lines()) {
    if (line.playerdata().userid() != user.Id()) user.Push(cmd::ChatNotification, line);
  }
}

}  // namespace WorldChat
