#include "server/chat/world_chat.h"

#include <algorithm>

#include "base/json.h"
#include "cmd.pb.h"
#include "platform/crypto.h"
#include "server/chat/line_limits.h"
#include "server/core/store.h"
#include "server/pvp/opponents.h"

namespace WorldChat {
namespace {

constexpr size_t kWorldLinesKept = 30;
constexpr std::string_view kWorldLines = "world chat";
/// How many lines the world has had, and of each user how many of them he had been shown when he last left chat: one
/// number of his, written as he comes and goes, and none for each line that he reads.
constexpr std::string_view kLinesEver = "world chat lines", kLinesSeen = "world chat seen";

/// A line that is longer than a client sends, as servers before this one kept them, is dropped whole.
std::optional<data::ChatBroadcastData> Decode(const Json& text) {
  data::ChatBroadcastData line;
  const auto bytes = text.IsString() ? Crypto::FromBase64(text.AsString()) : std::nullopt;
  if (!bytes || !line.ParseFromString(*bytes) || !LineLimits::Fits(line.content())) return std::nullopt;
  return line;
}

/// Whether the stored lines have been mended since the server started: only lines that `Decode` takes are added.
bool mended = false;

/// The stored lines, less those that `Decode` drops.
Json::Array Mended() {
  Json& kept = Store::Note(std::string(kWorldLines));
  if (!kept.IsArray()) return {};
  Json::Array lines = kept.AsArray();
  if (!std::exchange(mended, true) && std::erase_if(lines, [](const Json& text) { return !Decode(text); }) > 0) {
    kept = Json(lines);
  }
  return lines;
}

}  // namespace

/// Costs no reading of the lines kept before, which the busiest channel of all says many times a second.
void Keep(const data::ChatBroadcastData& line) {
  Json& kept = Store::Note(std::string(kWorldLines));
  Json::Array lines = Mended();
  lines.push_back(Json(Crypto::ToBase64(line.SerializeAsString())));
  while (lines.size() > kWorldLinesKept) lines.erase(lines.begin());
  kept = Json(lines);
  ++Store::Number(std::string(kLinesEver));
}

void MarkSeen(const User& user) { user.Number(std::string(kLinesSeen)) = Store::Number(std::string(kLinesEver)); }

std::vector<data::ChatBroadcastData> Lines() {
  std::vector<data::ChatBroadcastData> lines;
  for (const Json& text : Mended()) {
    if (std::optional<data::ChatBroadcastData> line = Decode(text)) lines.push_back(std::move(*line));
  }
  return lines;
}

/// The latest world lines, for a player who has just signed in to chat. The client counts every pushed line as
/// unread, so each line reaches a player once: those he was shown before, live while he was on chat or at an earlier
/// sign-in, stay away.
void ShowTo(const User& user) {
  const std::vector<data::ChatBroadcastData> lines = Lines();
  // Lines kept before the world counted them were all shown to everybody there was.
  const int64_t ever = std::max<int64_t>(Store::Number(std::string(kLinesEver)), std::ssize(lines));
  const int64_t seen = user.Number(std::string(kLinesSeen));
  for (int64_t index = 0; index < std::ssize(lines); ++index) {
    data::ChatBroadcastData line = lines[index];
    Opponents::InLanguageOf(user, line);
    const int64_t number = ever - std::ssize(lines) + index + 1;
    if (number > seen && line.playerdata().userid() != user.Id()) user.Push(cmd::ChatNotification, line);
  }
  MarkSeen(user);
}

}  // namespace WorldChat
