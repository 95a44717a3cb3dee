// The pushes: to one reader, gathered for each reader and sent together, made once in runs for all readers on chat,
// and owed.
#include "server/core/gateway/internal.h"

#include <cstring>

namespace Gateway::internal {

/// How many of the pushes to all made since the server started the reader has, or needs not, as his own.
uint64_t PushedThrough(uint32_t reader) {
  const auto given = forAll.given.find(reader);
  const size_t runs = given == forAll.given.end() ? 0 : given->second;
  if (runs == forAll.runs.size() && forAll.openSender == reader && !forAll.open.empty()) return madeForAll;
  return runs > 0 ? forAll.runs[runs - 1].through : madeForAllThrough;
}

/// Runs a part of the fan-out of pushes to their readers and accounts what it took the server's thread.
template <class Work>
std::chrono::nanoseconds FanOut(const Work& work) {
  const auto start = ThreadTime();
  work();
  const auto spent = ThreadTime() - start;
  turns.fanout += spent;
  return spent;
}

void SendGathered() {
  if (gatheredFor.empty()) return;
  FanOut([] {
    for (const std::weak_ptr<Session>& gathered : std::exchange(gatheredFor, {})) {
      if (const auto session = gathered.lock()) session->SendGathered();
    }
  });
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

namespace {

/// Pushes made for many wait to be sent together.
void Gathering() {
  if (gatheredFor.empty()) gatheringSince = Clock::now();
  // Outside the turns, as a push from the web's work is, they go once the work is done.
  if (!std::exchange(sendingPosted, true)) {
    Tcp::Post([] {
      sendingPosted = false;
      if (!FramesWait()) SendGathered();
    });
  }
}

/// The frames, made once for all their readers, whose pushes wait to be sent together.
TcpSocket::Shared GatheredFrames(std::string frames) {
  Gathering();
  return std::make_shared<const std::string>(std::move(frames));
}

std::string PushFrame(int command, const std::string& body) {
  return MsgTool::Encode(MsgHeader{.cmd = command, .flow = 0, .responseCode = 0}, body);
}

}  // namespace

void Push(uint32_t userId, int command, const std::string& body, int code) {
  const auto& chat = signedIn[Service::Chat];
  if (const auto session = chat.find(userId); session != chat.end()) session->second->Send(command, 0, {code, body});
}

void PushToEach(const std::vector<uint32_t>& userIds, int command, const std::string& body) {
  const TcpSocket::Piece frame = GatheredFrames(PushFrame(command, body));
  const auto& chat = signedIn[Service::Chat];
  for (const uint32_t userId : userIds) {
    if (const auto session = chat.find(userId); session != chat.end()) session->second->Gather(frame);
  }
}

namespace {

void EndRun() {
  if (forAll.open.empty()) return;
  const std::string run = std::exchange(forAll.open, {});
  if (forAll.rooms.empty() || forAll.filled.back() + run.size() > kRoomBytes) {
    forAll.rooms.push_back(std::make_shared_for_overwrite<char[]>(std::max(kRoomBytes, run.size())));
    forAll.filled.push_back(0);
  }
  size_t& filled = forAll.filled.back();
  std::memcpy(forAll.rooms.back().get() + filled, run.data(), run.size());
  forAll.runsOf[forAll.openSender].push_back(forAll.runs.size());
  if (forAll.openCircle != 0) forAll.circleRuns.push_back(forAll.runs.size());
  forAll.runs.push_back({.room = forAll.rooms.size() - 1,
                         .from = filled,
                         .to = filled + run.size(),
                         .through = madeForAll,
                         .circle = forAll.openCircle});
  filled += run.size();
}

/// The runs from one up to another, a piece of each room that they cross.
void Cover(size_t from, size_t to, std::vector<TcpSocket::Piece>& pieces) {
  if (from >= to) return;
  const ForAll::Run &first = forAll.runs[from], &last = forAll.runs[to - 1];
  for (size_t room = first.room; room <= last.room; ++room) {
    const size_t begin = room == first.room ? first.from : 0;
    const size_t end = room == last.room ? last.to : forAll.filled[room];
    const std::shared_ptr<char[]>& bytes = forAll.rooms[room];
    if (end > begin) pieces.emplace_back(bytes, std::string_view(bytes.get() + begin, end - begin));
  }
}

/// The runs from one up to another but those of his own, after those pieces.
void PiecesFor(std::span<const size_t> own, size_t from, size_t to, std::vector<TcpSocket::Piece>& pieces) {
  size_t at = from;
  for (const size_t run : own) {
    if (run < from) continue;
    if (run >= to) break;
    Cover(at, run, pieces);
    at = run + 1;
  }
  Cover(at, to, pieces);
}

uint32_t CircleOf(uint32_t reader) {
  const auto circle = circleOf.find(reader);
  return circle == circleOf.end() ? 0 : circle->second;
}

/// The runs that a reader of that circle is not pushed, his own among them: those to the other circles. His own alone
/// while the runs are all to all, as most are.
std::span<const size_t> Unread(std::span<const size_t> own, uint32_t circle, std::vector<size_t>& room) {
  if (forAll.circleRuns.empty()) return own;
  room.clear();
  auto mine = own.begin();
  for (const size_t run : forAll.circleRuns) {
    if (forAll.runs[run].circle == circle) continue;
    for (; mine != own.end() && *mine < run; ++mine) room.push_back(*mine);
    if (mine != own.end() && *mine == run) ++mine;
    room.push_back(run);
  }
  room.insert(room.end(), mine, own.end());
  return room;
}

/// The runs that the reader is not pushed: his own, and those to the circles that he does not read.
std::span<const size_t> RunsOf(uint32_t reader) {
  static std::vector<size_t> room;
  const auto own = forAll.runsOf.find(reader);
  return Unread(own == forAll.runsOf.end() ? std::span<const size_t>() : own->second, CircleOf(reader), room);
}

void PushLater(int command, uint32_t sender, uint32_t circle, const std::string& body) {
  if (!forAll.open.empty() && (sender != forAll.openSender || circle != forAll.openCircle)) EndRun();
  forAll.openSender = sender;
  forAll.openCircle = circle;
  ++madeForAll;
  MsgTool::EncodeTo(forAll.open, MsgHeader{.cmd = command, .flow = 0, .responseCode = 0}, body);
}

}  // namespace

void PushToAllOnChatLater(int command, uint32_t sender, const std::string& body) {
  PushLater(command, sender, 0, body);
}

void PushToCircleOnChatLater(int command, uint32_t sender, uint32_t circle, const std::string& body) {
  PushLater(command, sender, circle, body);
}

void ReadCircle(uint32_t userId, uint32_t circle) {
  // What waits goes to the circles as they were given it.
  PayOwed();
  if (circle == 0) {
    circleOf.erase(userId);
  } else {
    circleOf.insert_or_assign(userId, circle);
  }
}

void PushLaterTo(uint32_t reader, uint64_t owedThrough) {
  const auto& chat = signedIn[Service::Chat];
  const auto session = chat.find(reader);
  if (session == chat.end()) return;
  // His own lines said so far he needs not: they stay one run with those that follow, so that the answers to a
  // sender's lines in a turn cost one run, not one for each. Nor does the run under way end for him unless it holds
  // one that he is owed.
  const bool openOwed = forAll.runs.empty() || forAll.runs.back().through < owedThrough;
  if (forAll.openSender != reader && openOwed) EndRun();
  size_t& given = forAll.given[reader];
  // Whole runs, through the one that holds the last that he is owed.
  const auto owedRuns = std::span(forAll.runs).subspan(given);
  const auto last =
      std::ranges::partition_point(owedRuns, [&](const ForAll::Run& run) { return run.through < owedThrough; });
  const size_t to = std::min(forAll.runs.size(), given + static_cast<size_t>(last - owedRuns.begin()) + 1);
  if (to <= given) return;
  std::vector<TcpSocket::Piece> pieces;
  PiecesFor(RunsOf(reader), given, to, pieces);
  given = to;
  Gathering();
  session->second->Gather(pieces);
}

namespace {

void PushToAllNow() {
  EndRun();
  const size_t runs = forAll.runs.size();
  if (runs > 0) {
    ++turns.groups;
    // All the runs, as a reader who said none has them: the same few pieces for each, held once for all readers,
    // since the others have parts of them. Each reader who takes them in one send to each is given those, or his own
    // pieces after them.
    std::vector<TcpSocket::Piece> all;
    Cover(0, runs, all);
    size_t allBytes = 0;
    for (const TcpSocket::Piece& piece : all) {
      allBytes += piece.bytes.size();
      HoldShared(piece);
    }
    const auto group = std::make_shared<ToEach>(ToEach{.pieces = all});
    Gathering();
    std::vector<TcpSocket::Piece> pieces = all;
    std::vector<TcpSocket::EachPart> parts;
    parts.reserve(signedIn[Service::Chat].size());
    const auto bytesOf = [&pieces](size_t from, size_t to) {
      size_t bytes = 0;
      for (size_t at = from; at < to; ++at) bytes += pieces[at].bytes.size();
      return bytes;
    };
    // What a reader who said none and was given none is pushed, the same for all readers of a circle and made once
    // for them: all the runs, but those to the other circles. A circle that has no run in the group has those of
    // readers who read none (circle 0).
    struct Whole {
      uint32_t circle = 0;
      size_t from = 0, to = 0, bytes = 0;
    };
    std::vector<Whole> wholes;
    if (forAll.circleRuns.empty()) wholes.push_back({.circle = 0, .from = 0, .to = all.size(), .bytes = allBytes});
    std::vector<uint32_t> circlesSaid;
    for (const size_t run : forAll.circleRuns) circlesSaid.push_back(forAll.runs[run].circle);
    std::ranges::sort(circlesSaid);
    circlesSaid.erase(std::ranges::unique(circlesSaid).begin(), circlesSaid.end());
    std::vector<size_t> unreadRoom;
    const auto wholeOf = [&](uint32_t circle) -> const Whole& {
      if (forAll.circleRuns.empty()) return wholes.front();
      if (!std::ranges::binary_search(circlesSaid, circle)) circle = 0;
      const auto known = std::ranges::find(wholes, circle, &Whole::circle);
      if (known != wholes.end()) return *known;
      Whole& made = wholes.emplace_back(Whole{.circle = circle, .from = pieces.size()});
      PiecesFor(Unread({}, circle, unreadRoom), 0, runs, pieces);
      made.to = pieces.size();
      made.bytes = bytesOf(made.from, made.to);
      return made;
    };
    // The readers, those given some before and those who said some are each in the order of ids: walked side by side
    // rather than looked up for each reader.
    auto given = forAll.given.begin();
    auto saidBy = forAll.runsOf.begin();
    for (const auto& [userId, session] : signedIn[Service::Chat]) {
      for (; given != forAll.given.end() && given->first < userId; ++given) {
      }
      for (; saidBy != forAll.runsOf.end() && saidBy->first < userId; ++saidBy) {
      }
      const size_t from = given != forAll.given.end() && given->first == userId ? given->second : 0;
      if (from == runs) continue;
      const std::span<const size_t> said =
          saidBy != forAll.runsOf.end() && saidBy->first == userId ? saidBy->second : std::span<const size_t>();
      const uint32_t circle = forAll.circleRuns.empty() ? 0 : CircleOf(userId);
      const bool whole = from == 0 && said.empty();
      const Whole* shared = whole ? &wholeOf(circle) : nullptr;
      // Nothing of the group for him, as for a reader of another country when only a country's lines were said.
      if (shared && shared->from == shared->to) continue;
      const std::span<const size_t> unread = whole ? said : Unread(said, circle, unreadRoom);
      if (!session->TakesToEach()) {
        if (whole) {
          session->Gather(std::span(pieces).subspan(shared->from, shared->to - shared->from));
        } else {
          std::vector<TcpSocket::Piece> own;
          PiecesFor(unread, from, runs, own);
          session->Gather(own);
        }
        continue;
      }
      TcpSocket::EachPart part{.socket = nullptr, .from = 0, .to = 0};
      size_t bytes = 0;
      if (whole) {
        part.from = shared->from;
        part.to = shared->to;
        bytes = shared->bytes;
      } else {
        part.from = pieces.size();
        PiecesFor(unread, from, runs, pieces);
        part.to = pieces.size();
        if (part.from == part.to) continue;
        bytes = bytesOf(part.from, part.to);
      }
      part.socket = session->GiveToEach(group, bytes);
      if (part.socket) parts.push_back(part);
    }
    if (parts.empty()) {
      LetGoToEach(*group);
    } else {
      // Once all have written it, the readers that have not been counted since hold it no more.
      TcpSocket::SendToEach(parts, std::move(pieces), [group] { LetGoToEach(*group); });
    }
  }
  // The room that is being filled goes on with the next group's lines: a reader who does not read holds each room of
  // which he is pushed a part, counted only as that part, and a room begun anew for each group held him a whole room
  // for a line of some hundred bytes: rooms of 256 KiB came to some 80 MB before the lines that he holds reached
  // 256 KiB.
  ForAll next;
  if (!forAll.rooms.empty()) {
    next.rooms.push_back(std::move(forAll.rooms.back()));
    next.filled.push_back(forAll.filled.back());
  }
  forAll = std::move(next);
  madeForAllThrough = madeForAll;
}

}  // namespace

void PushLaterToAll() { turns.longestGroup = std::max(turns.longestGroup, FanOut(PushToAllNow)); }

void OwePushes(const std::function<void()>& toAll, const std::function<void(uint32_t, uint64_t)>& toOne) {
  ++owedEver;
  if (owed) return;
  owed = toAll;
  owedToOne = toOne;
}

void PayOwed() {
  if (const std::function<void()> work = std::exchange(owed, {})) {
    owedToOne = {};
    work();
  }
}

void SendPushesNow() {
  PayOwed();
  SendGathered();
}

}  // namespace Gateway
