#include "server/chat/world_chat.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "cmd.pb.h"
#include "platform/crypto.h"
#include "platform/tcp.h"
#include "server/chat/country_readers.h"
#include "server/chat/line_limits.h"
#include "server/chat/line_senders.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"
#include "server/core/store.h"
#include "server/feature.h"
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

/// A line that waits to be pushed: its bytes without its sender, which are signed with his card as they are handed on,
/// and whether it goes to the readers of his country alone. Its sender has had his answer as it was taken.
struct Said {
  uint32_t sender = 0;
  std::string body;
  bool toCountry = false;
};
/// The lines said since the last were pushed, how many of them have been handed to the gateway, and how many of the
/// world's have been said since the server started. They go to all together once no connection's frames wait for their
/// turn, or this long after the first of them, so that lines said in many turns at once, each of another sender, cost
/// each reader a few pieces; before a reply to a request that was read after one of them was answered
/// (`Gateway::OwePushes`), those so far go to its user alone, so that whoever has seen a line answered finds it pushed
/// ahead of his next reply. (Pushed at the first turn in which nobody said one, the 3,000 lines of a burst went in some
/// 300 groups, of a line or a few, as the turns of their senders' game connections came between, and each group cost
/// each of 300 readers a piece; while each line was answered only once it was pushed, the answers of a burst waited for
/// the pushes of all the lines before them; and while a reply to a request read after a line was answered pushed all
/// the lines to all, the senders of a burst, whose frames the server read in some pieces each, cut it in some 300
/// groups again.)
std::vector<Said> saidTogether;
size_t handedOn = 0;
int64_t said = 0;
bool groupPosted = false;
/// When the group under way began, when the last was pushed, and how many lines it held.
std::chrono::steady_clock::time_point groupSince, pushedAt;
size_t pushedLines = 0;
constexpr auto kPushWithin = std::chrono::milliseconds(50);
/// A group that holds, with the one pushed within the window before it, no more lines than one sender may say at once
/// goes this long after its first at most: the crowd's lines come one at a time, a few a second, and while frames wait
/// a lone line waited the whole window, the most of its way to its readers, where a burst's group holds hundreds of
/// lines by then, and the groups that follow a few of them gather for the whole window, so that a burst costs no more
/// groups than one more.
constexpr auto kFewLinesWithin = std::chrono::milliseconds(10);
/// A group of more, a burst's, goes once none has been said for this long beside no frames waiting: a burst's frames
/// come in over some milliseconds, and where they paused for a moment, its first lines, pushed to all as no frames
/// waited, held the server's thread 1 to 4 ms of the burst's first milliseconds, ahead of the answers of the others.
constexpr auto kBurstPauseWithin = std::chrono::milliseconds(2);
/// When the latest line was said.
std::chrono::steady_clock::time_point lastSaid;
/// The lines kept since the server started, of which the store has those up to `stored`; of the others, the latest
/// that the world keeps wait in `unstored`, the last of them line `kept`, as they are pushed: they are made into the
/// text that the store keeps only as they are stored, and only those that are kept then.
int64_t kept = 0, stored = 0;
std::deque<std::string> unstored;
/// The count of the world's lines once the transaction under way had stored those that waited, so that a second look
/// in it stores them no second time; one rolled back left the count below it.
int64_t storedUpTo = -1;

/// Stores the lines that wait in the transaction under way; they count as stored once it is saved.
void StoreKept() {
  if (kept == stored) return;
  MoveOldLines();
  int64_t& ever = LinesEver();
  if (ever == storedUpTo) return;
  // Those that went out of the kept ones before they were stored take no place, but count.
  ever += kept - stored - std::ssize(unstored);
  for (const std::string& bytes : unstored) Place(++ever) = Json(Crypto::ToBase64(bytes));
  storedUpTo = ever;
  Store::AfterCommit([through = kept] {
    stored = std::max(stored, through);
    while (std::ssize(unstored) > kept - stored) unstored.pop_front();
    storedUpTo = -1;
  });
}

/// The kept lines are stored together once no connection's frames wait and a look has gone by since which nobody said
/// one, or this long after the first of them was kept, so that a burst that many say in many turns costs a transaction
/// once its lines have been answered, rather than some between them (which each write the 30 latest lines again).
/// Each has been pushed and answered all the same, and any transaction that shows or counts the kept lines stores them
/// first.
constexpr auto kStoreWithin = std::chrono::milliseconds(200);
bool storePosted = false;
int64_t saidAtLastLook = 0;
std::chrono::steady_clock::time_point keptSince;

void StoreSoon() {
  const bool saidSince = std::exchange(saidAtLastLook, said) != said;
  if ((saidSince || Gateway::FramesWait()) && std::chrono::steady_clock::now() - keptSince < kStoreWithin) {
    return Tcp::Post(StoreSoon);
  }
  storePosted = false;
  Gateway::RunChore([] {
    try {
      Store::Transact(StoreKept);
    } catch (const std::exception& failure) {
      Debug::LogException(failure);  // they wait for the next
    }
  });
}

/// Appends a field of bytes, with its tag and length, as the whole would be written out.
void AppendBytesField(std::string& bytes, int field, std::string_view value) {
  bytes += static_cast<char>(field << 3 | 2);
  size_t length = value.size();
  for (; length >= 0x80; length >>= 7) bytes += static_cast<char>((length & 0x7f) | 0x80);
  bytes += static_cast<char>(length);
  bytes += value;
}

/// Signs the line's bytes with its sender's country and card: they are the fields that follow all that a world or
/// country line says, so that the bytes are those of the whole as it would be written out.
void Sign(Said& line, const LineSenders::Signature& signature) {
  if (!signature.country.empty()) {
    AppendBytesField(line.body, data::ChatBroadcastData::kCountryFieldNumber, signature.country);
  }
  AppendBytesField(line.body, data::ChatBroadcastData::kPlayerDataFieldNumber, signature.card);
}

/// The sender's signature as he is now (`LineSenders::SignatureOf`), read as the store has his records saved: a line is
/// handed on between transactions, or in that of his leave of chat, which only reads them. His line has been answered:
/// it goes all the same on a failure, showing only whose it is.
const LineSenders::Signature& SignatureOf(uint32_t sender) {
  try {
    return LineSenders::SignatureOf(sender);
  } catch (const std::exception& failure) {
    Debug::LogException(failure);
    static LineSenders::Signature bare;
    data::PlayerData card;
    card.set_userid(sender);
    bare = {.country = {}, .card = card.SerializeAsString()};
    return bare;
  }
}

/// Hands the lines that wait to the gateway, which pushes them, each signed as its sender is now: a country line to the
/// readers of the country that it shows.
void HandOn() {
  // The lines handed on at once go out at once: a run of one sender's shows him as he is for all of them.
  uint32_t sender = 0;
  const LineSenders::Signature* signature = nullptr;
  for (; handedOn < saidTogether.size(); ++handedOn) {
    Said& line = saidTogether[handedOn];
    if (!signature || line.sender != sender) {
      sender = line.sender;
      signature = &SignatureOf(sender);
    }
    Sign(line, *signature);
    if (line.toCountry) {
      Gateway::PushToCircleOnChatLater(cmd::ChatNotification, line.sender, CountryReaders::CircleOf(signature->country),
                                       line.body);
    } else {
      Gateway::PushToAllOnChatLater(cmd::ChatNotification, line.sender, line.body);
    }
  }
}

/// Those said so far, through those owed to one reader, to him ahead of the others.
void PushTo(uint32_t reader, uint64_t owedThrough) {
  HandOn();
  Gateway::PushLaterTo(reader, owedThrough);
}

/// The work of the lines said together, which are often a sender's burst, once for all of them: a few pieces of their
/// pushes for each reader.
void PushTogether() {
  if (saidTogether.empty()) return;
  Gateway::RunChore([&] {
    HandOn();
    Gateway::PushLaterToAll();
    // The world's lines are kept, the latest of them to be stored; a country's are not.
    const int64_t world = std::ranges::count(saidTogether, false, &Said::toCountry);
    int64_t older = world - std::min(world, kWorldLinesKept);
    for (Said& line : saidTogether) {
      if (line.toCountry) continue;
      if (older > 0) {
        --older;
        continue;
      }
      unstored.push_back(std::move(line.body));
      if (std::ssize(unstored) > kWorldLinesKept) unstored.pop_front();
    }
    kept += world;
    saidTogether.clear();
    handedOn = 0;
    if (world > 0 && !std::exchange(storePosted, true)) {
      keptSince = std::chrono::steady_clock::now();
      saidAtLastLook = said;
      Tcp::Post(StoreSoon);
    }
  });
}

/// Pushes the lines said together once no connection's frames wait for their turn, or they have waited long enough, and
/// sends them at once: they have been gathered for that long, and the pushes that others gather after them, for 10 ms
/// more while frames wait, held them from their readers for nothing. What the sockets' threads have read meanwhile is
/// taken in first, as frames that wait, and a burst's group waits for a pause in it too (`kBurstPauseWithin`).
void LookAtGroup() {
  if (!saidTogether.empty() && !Gateway::FramesWait()) Tcp::PollAside();
  const auto now = std::chrono::steady_clock::now();
  const size_t before = groupSince - pushedAt < kPushWithin ? pushedLines : 0;
  const bool few = std::cmp_less_equal(saidTogether.size() + before, Registry::Get().limits.chatBurst);
  const bool waits = Gateway::FramesWait() || (!few && now - lastSaid < kBurstPauseWithin);
  if (!saidTogether.empty() && waits && now - groupSince < (few ? kFewLinesWithin : kPushWithin)) {
    return Tcp::Post(LookAtGroup);
  }
  groupPosted = false;
  if (saidTogether.empty()) return Gateway::PayOwed();
  pushedAt = now;
  pushedLines = saidTogether.size();
  Gateway::SendPushesNow();
}

/// The kept lines, oldest first, each with its number.
std::vector<std::pair<int64_t, data::ChatBroadcastData>> Numbered() {
  StoreKept();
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
  StoreKept();
  MoveOldLines();
  int64_t& ever = LinesEver();
  const bool storedNow = ever == storedUpTo;
  Place(++ever) = Json(Crypto::ToBase64(line.SerializeAsString()));
  if (storedNow) storedUpTo = ever;
}

namespace {

void SayTo(const User& sender, std::string line, bool toCountry) {
  // Its sender's card is none of the answer's work: it is made as the line is handed on.
  Store::AfterCommit([id = sender.Id(), body = std::move(line), toCountry]() mutable {
    saidTogether.push_back({.sender = id, .body = std::move(body), .toCountry = toCountry});
    lastSaid = std::chrono::steady_clock::now();
    if (!toCountry) ++said;
    // Before its answer goes.
    Gateway::OwePushes(PushTogether, PushTo);
    if (std::exchange(groupPosted, true)) return;
    groupSince = std::chrono::steady_clock::now();
    Tcp::Post(LookAtGroup);
  });
}

}  // namespace

void Say(const User& sender, std::string line) { SayTo(sender, std::move(line), false); }

void SayInCountry(const User& sender, std::string line) { SayTo(sender, std::move(line), true); }

void MarkSeen(const User& user) {
  StoreKept();
  user.Number(std::string(kLinesSeen)) = LinesEver();
}

void Leave(const User& user) {
  // Those that he has been pushed ahead of the others are counted once they are pushed to all.
  Gateway::PayOwed();
  MarkSeen(user);
}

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
