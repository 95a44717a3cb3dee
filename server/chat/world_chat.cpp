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

constexpr int64_t kWorldLinesKept = 30;
/// Each kept line by its place among them, the remainder of its number: a line writes itself alone, not all that are
/// kept, which the busiest channel of all would write out many times a second.
constexpr std::string_view kWorldLine = "world chat line";
/// All the kept lines in one, as servers before this one kept them; moved to their places at the first need.
constexpr std::string_view kOldWorldLines = "world chat";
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

Json& Place(int64_t number) { return Store::Note(std::string(kWorldLine), number % kWorldLinesKept); }

int64_t& LinesEver() { return Store::Number(std::string(kLinesEver)); }

/// Moves the lines that a server before this one kept all in one to their places, those that `Decode` takes.
void MoveOldLines() {
  Json& old = Store::Note(std::string(kOldWorldLines));
  if (!old.IsArray()) return;
  Json::Array lines = old.AsArray();
  std::erase_if(lines, [](const Json& text) { return !Decode(text); });
  if (std::ssize(lines) > kWorldLinesKept) lines.erase(lines.begin(), lines.end() - kWorldLinesKept);
  // Lines kept before the world counted them were all shown to everybody there was.
  int64_t& ever = LinesEver();
  ever = std::max<int64_t>(ever, std::ssize(lines));
  for (int64_t index = 0; index < std::ssize(lines); ++index)
    Place(ever - std::ssize(lines) + index + 1) = lines[index];
  old = Json();
}

/// The kept lines, oldest first, each with its number.
std::vector<std::pair<int64_t, data::ChatBroadcastData>> Numbered() {
  MoveOldLines();
  std::vector<std::pair<int64_t, data::ChatBroadcastData>> lines;
  const int64_t ever = LinesEver();
  for (int64_t number = std::max<int64_t>(ever - kWorldLinesKept + 1, 1); number <= ever; ++number) {
    if (std::optional<data::ChatBroadcastData> line = Decode(Place(number))) lines.emplace_back(number, *line);
  }
  return lines;
}

}  // namespace

void Keep(const data::ChatBroadcastData& line) {
  MoveOldLines();
  Place(++LinesEver()) = Json(Crypto::ToBase64(line.SerializeAsString()));
}

void MarkSeen(const User& user) { user.Number(std::string(kLinesSeen)) = LinesEver(); }

/// The latest world lines, for a player who has just signed in to chat. The client counts every pushed line as
/// unread, so each line reaches a player once: those he was shown before, live while he was on chat or at an earlier
/// sign-in, stay away.
void ShowTo(const User& user) {
  const int64_t seen = user.Number(std::string(kLinesSeen));
  for (auto& [number, line] : Numbered()) {
    if (number <= seen || line.playerdata().userid() == user.Id()) continue;
    Opponents::InLanguageOf(user, line);
    user.Push(cmd::ChatNotification, line);
  }
  MarkSeen(user);
}

}  // namespace WorldChat
