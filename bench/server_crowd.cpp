// A crowd online at once, each player at the client's own pace, and then, with all of them still playing, a part of it
// that says in the world's channel all that the server lets it: how long each request takes, and a world line to reach
// its readers, and how long another player's heartbeats and web login wait meanwhile. Then crowds of connections that
// cost the server without playing: sign-ins with nobody's token, sign-ins again on connections that have signed in, and
// downloads that are never read.
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <thread>

#include <google/protobuf/text_format.h>

#include "base/strings.h"
#include "figures.h"
#include "net/codec/msg_tool.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "server_players.h"
#include "support/server/attacks.h"
#include "support/server/honest_battle.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kCrowd = 1000;
/// Accounts that stay away while the crowd plays, made as the server's developer controls make a crowd of accounts, at
/// most this many at once: the crowd's figures are those of a server of 20,000 accounts.
constexpr int kAccountsAtRest = 19000, kAtRestAtOnce = 1000;
/// Those who say all that the server lets them, the others having gone.
constexpr int kBurstSenders = 300;
constexpr int kBurstLines = 10;
constexpr auto kPhase = 30s;
constexpr int kDrivers = 8;
/// How long a driver reads the sockets that wait for no reply before it looks again at those that do.
constexpr auto kReadingPass = 1ms;
/// The client's paces: a heartbeat on each socket, a report from the camp every few seconds (his merges first, then
/// moves), a world line at the channel's cooling from one in ten players, a country line and a guild line from as
/// many others, a look at the guild, its chat, the friends, the boards and the records of attacks every few minutes as
/// a player opens their screens, a raid every few minutes, an invitation to a friendly match from one member of each
/// guild at a time, which waits its minute, and now and then a player who signs in again, as after a launch.
constexpr auto kHeartbeatEvery = 30s;
constexpr auto kCampEvery = 3s, kCampJitter = 4s;
constexpr auto kLineEvery = 10s;
constexpr int kChatterEvery = 10;
/// Of each ten players, who says world lines, who country lines and who guild lines; and who reads the world's lines
/// for the time that they take to arrive.
constexpr int kWorldChatter = 0, kCountryChatter = 1, kGuildChatter = 2, kArrivalReader = 5;
constexpr auto kRaidEvery = 180s;
constexpr auto kScreensEvery = 120s;
constexpr auto kInvitationEvery = 180s;
constexpr int kGuildSize = 30;
constexpr int kFriends = 50;
constexpr int kMergeRows = 5;
/// One in this many players signs in again once in each phase.
constexpr int kSignsInAgainEvery = 100;
constexpr const char* kCountry = "US";
/// Another player signs in on the web now and then, as a client does at its start.
constexpr auto kLoginEvery = 200ms;
/// How often a phase looks at its logins, as often as the server is told the time (`MovingClock`), and how far the
/// clock may lag behind on a busy machine, which a sender who has said his burst waits beyond a cooling, so that his
/// next line comes a cooling later by the server's clock too.
constexpr auto kClockStep = 5ms, kClockLag = 100ms;
constexpr int kSprout = 100101;
/// The one card of each player's army, of which a raid lands one unit and quits a few seconds later.
constexpr int kRaider = 520302;
constexpr std::int64_t kQuitMs = 6000;
/// Applications to one player, whose cards a look at his friends makes, as many as wait for him.
constexpr int kApplications = 50;
constexpr int kCardSamples = 200;
/// How long the server is left after it has given freed memory back once the crowd has gone, before what it holds is
/// measured: it gives back at most once every 10 s, so that the one that came may have been owed from before.
constexpr auto kLeftSettle = 11s;

enum Kind {
  kHeartbeat,
  kChatHeartbeat,
  kCamp,
  kMerge,
  kWorldLine,
  kCountryLine,
  kGuildLine,
  kGuildChat,
  kGuildData,
  kFriendList,
  kPrivateHistory,
  kLeaderboard,
  kRecords,
  kInvitation,
  kMatch,
  kLanding,
  kRaidEnd,
  kLogin,
  kChatLogin,
  kSaveIndex,
  kLoginData,
  /// Not a request: a world line from its sending to its arrival at a reader.
  kWorldLineArrival,
  /// The world lines of the bursts alone, each from its sending to its answer: the phase's world lines hold the lines
  /// that each sender says a cooling after his burst too, which come within milliseconds of each other beside the
  /// country's and the guild's and whose figure hid that of the burst's own 3,000.
  kBurstLine,
  kKinds
};
constexpr const char* kKindNames[kKinds] = {
    "heartbeat",       "chat_heartbeat",     "camp_move",  "merge",      "world_line",
    "country_line",    "guild_line",         "guild_chat", "guild_data", "friend_list",
    "private_history", "leaderboard",        "records",    "invitation", "match",
    "raid_landing",    "raid_result",        "login",      "chat_login", "save_index",
    "login_data",      "world_line_arrival", "burst_lines"};

std::string TableVersion() { return Files::Read(Folders::Assets() / "Table" / "versionInfo.txt"); }

constexpr std::string_view kSaid = "Anyone for a trade? I have spare acorns and a few eggs.";

/// A line as the client sends it; a world line ends with when it was sent, in the system's nanoseconds, so that a
/// reader can tell how long it took to reach him.
std::string ChatLine(data::ChatChannel channel) {
  network::ChatMessageEvent line;
  line.set_channel(channel);
  line.set_type(data::ChatMessageTypeText);
  std::string content(kSaid);
  if (channel == data::ChatChannelWorld) {
    content += fmt::format(" {}", std::chrono::system_clock::now().time_since_epoch().count());
  }
  line.set_content(content);
  line.set_timestamp(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
  return line.SerializeAsString();
}

/// When a pushed world line was sent, by the stamp at its end.
std::optional<std::chrono::system_clock::time_point> SentAt(const std::string& push) {
  data::ChatBroadcastData line;
  if (!line.ParseFromString(push) || line.channel() != data::ChatChannelWorld) return std::nullopt;
  const std::string& content = line.content();
  const size_t space = content.rfind(' ');
  if (space == std::string::npos) return std::nullopt;
  const auto nanoseconds = Strings::Parse<int64_t>(content.substr(space + 1));
  if (!nanoseconds) return std::nullopt;
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(*nanoseconds)));
}

constexpr int kFern = 100102;
/// The rows of three sprouts that each player's camp holds to merge, one after the other.
constexpr int kFirstMergeRow = 10;

/// Three sprouts of a row merged into a fern where the first stood, as the client reports it, with the experience of
/// the merge.
const std::string& Merge(int row) {
  static const std::vector<std::string> merges = [] {
    std::vector<std::string> made;
    for (int index = 0; index < kMergeRows; ++index) {
      const int y = kFirstMergeRow + index;
      std::string text;
      for (const int x : {8, 9, 10}) {
        text += fmt::format("removeCoordinate {{ coordinate {{ x: {} y: {} }} id: {} }} ", x, y, kSprout);
      }
      text += fmt::format(
          "addObject {{ coordinate {{ coordinate {{ x: 8 y: {0} }} id: {1} }} object {{ id: {1} onlyId: {2} }} }} "
          "addExp: 2",
          y, kFern, 5000 + y);
      network::MergeObjectEvent merge;
      if (!google::protobuf::TextFormat::ParseFromString(text, &merge)) throw std::runtime_error("a merge of no form");
      made.push_back(merge.SerializeAsString());
    }
    return made;
  }();
  return merges.at(row);
}

/// The sprout from one cell to its neighbour, and back the next time: the two bodies, made once.
const std::string& Move(bool back) {
  static const std::array<std::string, 2> moves = [] {
    std::array<std::string, 2> made;
    for (const bool there : {false, true}) {
      network::MoveObjectEvent move;
      network::MoveObject& step = *move.add_movelist();
      step.mutable_before()->mutable_coordinate()->set_x(there ? 9 : 8);
      step.mutable_before()->mutable_coordinate()->set_y(8);
      step.mutable_before()->set_id(kSprout);
      step.mutable_after()->mutable_coordinate()->set_x(there ? 8 : 9);
      step.mutable_after()->mutable_coordinate()->set_y(8);
      step.mutable_after()->set_id(kSprout);
      made[there ? 1 : 0] = move.SerializeAsString();
    }
    return made;
  }();
  return moves[back ? 1 : 0];
}

/// A raid as the client fights it on the map that the match handed out: a unit of the army's card lands in the first
/// step, as far from the buildings as the map allows, and the player quits a few seconds later; the end reports what
/// the battle came to, which the server's judge finds too.
struct Raid {
  network::ReportFightProcessEvent landing;
  network::RequestEndFightEvent end;
};

/// On the judge's thread alone (below), for the battle's tables are read by one thread at a time.
Raid FightRaid(const network::MatchCommonResponse& match, const std::string& version) {
  network::ReconnectResponse fight;
  *fight.mutable_defensive() = match.defensive();
  fight.set_time(match.time());
  fight.set_attackerreinforceid(match.attackerreinforce());
  fight.mutable_attackerbattlearray()->add_list()->add_monsterlist()->set_monsterid(kRaider);
  data::PVPItem& landed = *fight.add_process();
  landed.set_flow(1);
  landed.set_event(data::PVPJoinBattle);
  landed.mutable_process()->set_id(kRaider);
  // A lent monster is the first card.
  landed.mutable_process()->set_index(match.attackerreinforce() != 0 ? 1 : 0);
  *landed.mutable_process()->mutable_position() = FarFromTheBuildings(match.defensive());
  const BattleOutcome outcome = JudgeLocally(fight, kQuitMs);
  Raid raid;
  *raid.landing.add_list() = landed;
  data::PVPItem& quit = *raid.landing.add_list();
  quit.set_flow(2);
  quit.set_time(static_cast<uint32_t>(outcome.endMs));
  quit.set_event(data::PVPUserQuit);
  raid.end = EndOf(outcome, version);
  return raid;
}

/// What the system may hold of a socket's bytes that its driver has not read yet: a burst's pushes to a reader, some
/// 400 KB, as a phone that reads its one socket as the bytes come takes them all. With the system's first buffers, a
/// reader whose driver had not come round to him yet among its 250 sockets left the rest of the burst waiting in the
/// server's buffers, 36 MB of all of them at once, so that the arrival of a line timed his driver's reading too.
constexpr int kReceiveRoom = 1 << 20;

/// A blocking socket from that loopback address, each player having one of his own as a player's phone does, which
/// notes when the system received what it reads.
int Connect(const std::string& source, const std::string& at) {
  const int socket = ConnectAt(source, at);
  const int on = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
  ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kReceiveRoom, sizeof kReceiveRoom);
  return socket;
}

/// One socket of a player of the crowd, with the requests that wait for their replies.
struct Line {
  int socket = -1;
  MsgTool codec;
  int nextFlow = 1;
  std::map<int, std::pair<Kind, Stamp>> waiting;

  void Send(Kind kind, int command, const std::string& body) {
    const int flow = nextFlow += 2;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
    if (::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
      throw std::runtime_error("the server closed a socket of the crowd");
    }
    waiting[flow] = {kind, std::chrono::system_clock::now()};
  }

  /// Waits for the reply to a sign-in.
  void SignIn(int command, const Schema::Record& login) {
    const int flow = nextFlow;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), login.SerializeAsString());
    ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
    const auto until = Clock::now() + kLongestWait;
    for (std::array<char, 65536> bytes{};;) {
      const size_t read = Receive(socket, bytes, "a sign-in of the crowd", until);
      for (const MsgData& reply : codec.Decode({bytes.data(), read})) {
        if (reply.flow != flow) continue;
        if (reply.responseCode != 0) throw std::runtime_error("the server refused a sign-in of the crowd");
        return;
      }
    }
  }
};

struct CrowdPlayer {
  Line game, chat;
  Clock::time_point nextBeat, nextCamp, nextLine = Clock::time_point::max(), nextRaid;
  Clock::time_point nextScreens = Clock::time_point::max(), nextInvitation = Clock::time_point::max(),
                    nextSignIn = Clock::time_point::max();
  /// The channel of his lines, and whether he times the world's lines as they reach him.
  data::ChatChannel channel = data::ChatChannelWorld;
  bool timesArrivals = false;
  int merged = 0, screen = 0;
  /// What he signs in again with, from where, and to where.
  std::string source, token, gameAt, chatAt;
  int userId = 0, place = 0;
  bool moved = false, raiding = false;
  /// The lines of a burst that he says at once when his next line is due, and then those not answered yet: the
  /// channel's pace counts from when the server took them, so his next line comes a cooling after the last answer,
  /// and as long as the server's clock may lag (`kClockLag`) later.
  int burst = 0;
  Raid raid;
  /// When his raid's battle has run as far as its landing reports, by the server's clock too, which may lag: the
  /// server keeps no battle time that its clock has not seen since the match.
  Clock::time_point landAt;
};

int Connect(const std::string& source, const std::string& at);

/// As after a launch: new sockets, the sign-ins, and what the client asks for as it loads, one after the other. What
/// the old sockets waited for is not timed.
void SignInAgain(CrowdPlayer& player) {
  const std::string nothing = data::NullData().SerializeAsString();
  for (Line* line : {&player.game, &player.chat}) {
    ::close(line->socket);
    line->waiting.clear();
    line->codec = MsgTool();
  }
  player.game.socket = Connect(player.source, player.gameAt);
  player.chat.socket = Connect(player.source, player.chatAt);
  network::TokenLoginEvent login;
  login.set_userid(player.userId);
  login.set_token(player.token);
  login.set_equipmentidentity(fmt::format("crowd {}", player.place));
  player.game.Send(kLogin, cmd::TokenLoginRequest, login.SerializeAsString());
  player.game.Send(kSaveIndex, cmd::GetSaveIndex, nothing);
  player.game.Send(kLoginData, cmd::GetGameInfo, nothing);
  player.game.Send(kRecords, cmd::ExhibitFightHistory, nothing);
  player.game.Send(kFriendList, cmd::GetFriendData, nothing);
  network::ChatLoginEvent chatLogin;
  chatLogin.set_userid(player.userId);
  chatLogin.set_token(player.token);
  chatLogin.set_country(kCountry);
  player.chat.Send(kChatLogin, cmd::ChatLoginEvent, chatLogin.SerializeAsString());
  player.chat.Send(kPrivateHistory, cmd::GetPrivateChatData, nothing);
}

/// The raids' battles, fought on a thread of their own as the client fights them beside its game, one at a time: a
/// driver hands over the match and goes on reading its players' replies, and sends the landing once the battle is
/// fought and its time has passed.
class Judge {
 public:
  explicit Judge(std::string version) : version_(std::move(version)), thread_([this] { Fight(); }) {}
  Judge(const Judge&) = delete;
  ~Judge() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  /// The thread that fights the battles, which fails its group if a battle cannot be fought.
  const GroupThread& Thread() const { return thread_; }

  /// The driver's own queue of fought raids, which it takes when it comes round to its players.
  struct Fought {
    std::mutex mutex;
    std::vector<CrowdPlayer*> players;

    std::vector<CrowdPlayer*> Take() {
      const std::scoped_lock lock(mutex);
      return std::exchange(players, {});
    }
  };

  void Ask(CrowdPlayer& player, network::MatchCommonResponse match, Fought& fought) {
    {
      const std::scoped_lock lock(mutex_);
      asked_.push_back({&player, std::move(match), &fought});
    }
    changed_.notify_all();
  }

 private:
  struct Asked {
    CrowdPlayer* player;
    network::MatchCommonResponse match;
    Fought* fought;
  };

  void Fight() {
    for (;;) {
      Asked asked;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || !asked_.empty(); });
        if (asked_.empty()) return;
        asked = std::move(asked_.front());
        asked_.pop_front();
      }
      asked.player->raid = FightRaid(asked.match, version_);
      const std::scoped_lock lock(asked.fought->mutex);
      asked.fought->players.push_back(asked.player);
    }
  }

  std::string version_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Asked> asked_;
  bool stopping_ = false;
  /// Last, so that it stops before what it fights with goes.
  GroupThread thread_;
};

/// What a driver's thread has run, which on a machine that others share may be less than the phase's time it asked
/// for.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// The lines of bursts said in the phase under way that are not answered yet.
std::atomic<int> burstLinesLeft = 0;

/// What the drivers measured: each request's time, by kind, and those refused; how long after the system had received
/// the replies the drivers read them, and the time that their threads ran.
struct Measured {
  std::array<std::vector<double>, kKinds> samples;
  std::vector<double> readLate;
  int refused = 0;
  int raidsSettled = 0;
  std::chrono::nanoseconds ran{};
  /// All that the crowd's sockets received, and of it the bodies of the chat's pushes, and how many.
  int64_t bytesReceived = 0, chatPushBytes = 0, chatPushes = 0;

  void Add(const Measured& other) {
    for (int kind = 0; kind < kKinds; ++kind) {
      samples[kind].insert(samples[kind].end(), other.samples[kind].begin(), other.samples[kind].end());
    }
    readLate.insert(readLate.end(), other.readLate.begin(), other.readLate.end());
    refused += other.refused;
    raidsSettled += other.raidsSettled;
    ran += other.ran;
    bytesReceived += other.bytesReceived;
    chatPushBytes += other.chatPushBytes;
    chatPushes += other.chatPushes;
  }
};

double MillisecondsBetween(Stamp from, Stamp to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

/// Plays its share of the crowd until the time is up: sends what each player's pace asks for, and reads all that
/// comes, the pushes too. Without `play`, only reads until every request has its reply and every raid its end.
Measured Drive(std::vector<CrowdPlayer*> players, Clock::time_point end, Judge& judge, uint64_t seed,
               bool play = true) {
  const auto ranBefore = ThreadTime();
  Measured measured;
  std::mt19937_64 chance(seed);
  const auto jitter = [&](Clock::duration most) {
    return std::chrono::duration_cast<Clock::duration>(most * std::uniform_real_distribution<double>(0, 1)(chance));
  };
  const std::string version = TableVersion();
  network::PVPMatchEvent match;
  match.set_type(network::PVPMatchTypeMatch);
  match.set_version(version);
  const std::string matchBody = match.SerializeAsString();
  const std::string nothing = data::NullData().SerializeAsString();
  network::FriendMatchEvent invitation;
  invitation.set_content("A friendly match, anyone?");
  const std::string invitationBody = invitation.SerializeAsString();
  Judge::Fought fought;
  int judging = 0;
  /// Fought, and waiting for their battles' time.
  std::vector<CrowdPlayer*> landing;
  const auto land = [&] {
    for (CrowdPlayer* player : fought.Take()) landing.push_back(player);
    std::erase_if(landing, [&](CrowdPlayer* player) {
      if (Clock::now() < player->landAt) return false;
      --judging;
      player->game.Send(kLanding, cmd::ReportFightProcess, player->raid.landing.SerializeAsString());
      return true;
    });
  };
  std::vector<pollfd> ready;
  std::vector<Line*> lines;
  for (CrowdPlayer* player : players) {
    for (Line* line : {&player->game, &player->chat}) {
      ready.push_back({.fd = line->socket, .events = POLLIN, .revents = 0});
      lines.push_back(line);
    }
  }
  const auto answered = [&] {
    return judging == 0 && std::ranges::all_of(lines, [](const Line* line) { return line->waiting.empty(); });
  };
  std::vector<char> bytes(65536);
  size_t nextToRead = 0;
  while (play ? Clock::now() < end : !answered() && Clock::now() < end) {
    const auto now = Clock::now();
    for (CrowdPlayer* player : play ? players : std::vector<CrowdPlayer*>{}) {
      if (now >= player->nextBeat) {
        player->game.Send(kHeartbeat, cmd::HeartRequest, nothing);
        player->chat.Send(kChatHeartbeat, cmd::ChatHeartEvent, nothing);
        player->nextBeat += kHeartbeatEvery;
      }
      if (now >= player->nextCamp) {
        if (player->merged < kMergeRows) {
          player->game.Send(kMerge, cmd::MergeObject, Merge(player->merged++));
        } else {
          player->game.Send(kCamp, cmd::MoveObject, Move(std::exchange(player->moved, !player->moved)));
        }
        player->nextCamp = now + kCampEvery + jitter(kCampJitter);
      }
      if (now >= player->nextLine) {
        // A burst is of world lines.
        const data::ChatChannel channel = player->burst > 0 ? data::ChatChannelWorld : player->channel;
        const Kind kind = channel == data::ChatChannelWorld     ? kWorldLine
                          : channel == data::ChatChannelCountry ? kCountryLine
                                                                : kGuildLine;
        for (int line = 0; line < std::max(player->burst, 1); ++line) {
          player->chat.Send(kind, cmd::ChatSendEvent, ChatLine(channel));
        }
        player->nextLine = player->burst > 0 ? Clock::time_point::max() : player->nextLine + kLineEvery;
      }
      if (now >= player->nextScreens) {
        // Each screen as its player opens it, one after the other over the minutes.
        switch (player->screen++ % 5) {
          case 0:
            player->game.Send(kGuildData, cmd::GetGuildData, nothing);
            break;
          case 1:
            player->chat.Send(kGuildChat, cmd::GetGuildChat, nothing);
            break;
          case 2:
            player->game.Send(kFriendList, cmd::GetFriendData, nothing);
            break;
          case 3:
            player->game.Send(kLeaderboard, cmd::GetRank, nothing);
            break;
          default:
            player->game.Send(kRecords, cmd::ExhibitFightHistory, nothing);
        }
        player->nextScreens = now + kScreensEvery / 5 + jitter(kScreensEvery / 5);
      }
      if (now >= player->nextInvitation) {
        player->game.Send(kInvitation, cmd::FriendMatchEvent, invitationBody);
        player->nextInvitation += kInvitationEvery;
      }
      if (now >= player->nextSignIn && !player->raiding && player->burst == 0) {
        player->nextSignIn = Clock::time_point::max();
        SignInAgain(*player);
        const size_t at = std::ranges::find(lines, &player->game) - lines.begin();
        ready[at].fd = player->game.socket;
        ready[at + 1].fd = player->chat.socket;
      }
      if (now >= player->nextRaid && !player->raiding) {
        player->game.Send(kMatch, cmd::Match, matchBody);
        player->raiding = true;
        player->nextRaid += kRaidEvery;
      }
    }
    // A raid goes on with its landing once its battle is fought and has lasted its time, as the client's does.
    land();
    if (::poll(ready.data(), ready.size(), 2) <= 0) continue;
    // Reads what has come on one socket: all of it, or one read.
    const auto take = [&](size_t i, bool all) {
      Line& line = *lines[i];
      CrowdPlayer& player = *players[i / 2];
      Stamp received;
      // A reply is timed to when the system received it rather than to when a driver got round to reading it, so
      // that the time that the drivers themselves take is not counted as the server's. A reply that came in the same
      // read as a later one is timed to the later, which is within what the driver waited.
      for (ssize_t read; (read = ReceiveStamped(line.socket, bytes, received, MSG_DONTWAIT)) > 0;) {
        const Stamp readAt = std::chrono::system_clock::now();
        measured.bytesReceived += read;
        for (const MsgData& reply : line.codec.Decode({bytes.data(), static_cast<size_t>(read)})) {
          if (reply.flow == 0 && reply.cmd == cmd::ChatNotification) {
            ++measured.chatPushes;
            measured.chatPushBytes += static_cast<int64_t>(reply.data.size());
          }
          if (reply.flow == 0 && player.timesArrivals && reply.cmd == cmd::ChatNotification) {
            if (const auto sent = SentAt(reply.data)) {
              measured.samples[kWorldLineArrival].push_back(MillisecondsBetween(*sent, std::max(received, *sent)));
            }
          }
          const auto asked = line.waiting.find(reply.flow);
          if (reply.flow == 0 || asked == line.waiting.end()) continue;
          const auto [kind, sent] = asked->second;
          line.waiting.erase(asked);
          measured.samples[kind].push_back(MillisecondsBetween(sent, std::max(received, sent)));
          measured.readLate.push_back(MillisecondsBetween(received, readAt));
          if (reply.responseCode != 0) ++measured.refused;
          if (kind == kWorldLine && player.burst > 0) {
            measured.samples[kBurstLine].push_back(measured.samples[kind].back());
            --burstLinesLeft;
            if (--player.burst == 0) player.nextLine = Clock::now() + kLineEvery + kClockLag;
          }
          if (kind == kMatch && reply.responseCode == 0) {
            ++judging;
            player.landAt = Clock::now() + std::chrono::milliseconds(kQuitMs) + kClockLag;
            judge.Ask(player, Schema::Parse<network::MatchCommonResponse>(reply.data).value(), fought);
          } else if (kind == kLanding && reply.responseCode == 0) {
            player.game.Send(kRaidEnd, cmd::RequestEndFight, player.raid.end.SerializeAsString());
          } else if (kind == kMatch || kind == kLanding || kind == kRaidEnd) {
            if (kind == kRaidEnd && reply.responseCode == 0) ++measured.raidsSettled;
            player.raiding = false;
          }
        }
        if (!all) break;
      }
    };
    // First the sockets that wait for replies, each read out, as a phone reads its one socket as its bytes come: the
    // system stamps the bytes that wait unread with the time of the last that it merged with them, so that a reply
    // read only once a burst's pushes had followed it on its socket took their time, some tens of milliseconds while
    // a driver went round its 250 sockets reading each out, and the drivers' lateness was counted as the server's.
    // Then the others, one read each from where the last pass stopped, for a while at most before those that wait
    // are looked at again.
    for (size_t i = 0; i < ready.size(); ++i) {
      if ((ready[i].revents & POLLIN) && !lines[i]->waiting.empty()) {
        ready[i].revents = 0;
        take(i, true);
      }
    }
    const auto passEnd = Clock::now() + kReadingPass;
    for (size_t count = 0; count < ready.size(); ++count) {
      const size_t i = (nextToRead + count) % ready.size();
      if (!(ready[i].revents & POLLIN)) continue;
      take(i, false);
      if (Clock::now() >= passEnd) {
        nextToRead = i + 1;
        break;
      }
    }
  }
  // The raids that the judge still fights go on with their landings, whose replies the next drive of these players
  // reads.
  WaitFor(
      [&] {
        land();
        return judging == 0;
      },
      "the judge's battles of the crowd's raids", {&judge.Thread()}, kLongestWait, 1ms);
  measured.ran = ThreadTime() - ranBefore;
  return measured;
}

/// The time that the server's process has run, and of it its main thread, which serves the requests, in seconds, as
/// the system counts them.
struct ServerTimes {
  double process = 0;
  /// None where the system keeps no scheduler's figures of a thread.
  std::optional<double> thread;
};

ServerTimes ServerSecondsOf(TestServer& server) {
  const std::string folder = server.DataFolder().string();
  // The fields after the name, which ends with the last parenthesis: utime and stime are the 14th and 15th, which
  // count ended threads too, in steps of 10 ms.
  const auto seconds = [](const std::filesystem::path& stat) {
    std::ifstream file(stat);
    const std::string all((std::istreambuf_iterator<char>(file)), {});
    const std::vector<std::string> fields = Strings::Split(all.substr(all.rfind(')') + 2), ' ');
    return (std::stod(fields.at(11)) + std::stod(fields.at(12))) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  };
  // The nanoseconds that one thread has run, the first of its scheduler's figures.
  const auto ran = [](const std::filesystem::path& schedstat) -> std::optional<double> {
    std::ifstream file(schedstat);
    double nanoseconds = 0;
    if (!(file >> nanoseconds)) return std::nullopt;
    return nanoseconds * 1e-9;
  };
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream command(entry.path() / "cmdline");
    const std::string line((std::istreambuf_iterator<char>(command)), {});
    if (line.find(folder) == std::string::npos || line.find("vuzi-server") == std::string::npos) continue;
    return {seconds(entry.path() / "stat"), ran(entry.path() / "task" / entry.path().filename() / "schedstat")};
  }
  return {};
}

double ServerSeconds(TestServer& server) { return ServerSecondsOf(server).process; }

/// A web login with that form, as the client makes it at its start, which leaves the clock to `MovingClock`.
double WebLoginMs(const TestServer& server, const std::string& form) {
  const HttpRequest request{
      server.Address() + "/api/v1/auth/login", "POST", {{"Content-Type", "application/json"}}, form};
  HttpResponse answer;
  const double took = MillisecondsOf([&] { answer = Http::Fetch(request); });
  if (!answer.Ok()) throw std::runtime_error("the server failed a web login of the crowd: " + answer.error);
  return took;
}

/// Plays the crowd for a phase beside an honest player, and prints the figures of each kind of request with that
/// prefix, and what the honest player waited.
void Phase(TestServer& server, std::vector<CrowdPlayer*> players, const TestUser& honest, const std::string& prefix,
           Clock::duration length = kPhase) {
  Judge judge(TableVersion());
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  // A player signs in on the web now and then, as a client does at its start: another account than the one whose
  // heartbeats are timed, whose token the new ones would replace.
  std::vector<double> logins;
  Json form = Json::Object{{"user_id", 0}, {"equipment_identity", "bench " + prefix}, {"nickname", "Ann"}};
  form.Set("user_id", server.CallWeb("/api/v1/auth/login", form.Dump())["data"]["user_id"].AsInt());
  const ServerTimes before = ServerSecondsOf(server);
  TakeServerTurns(server);
  game.TakeWaits();
  chat.TakeWaits();
  const int burstLines = std::transform_reduce(players.begin(), players.end(), 0, std::plus<>(),
                                               [](const CrowdPlayer* player) { return player->burst; });
  burstLinesLeft = burstLines;
  std::optional<ServerTimes> burstAnswered;
  const auto end = Clock::now() + length;
  std::vector<GroupThread> drivers;
  std::vector<Measured> measured(kDrivers);
  {
    const MovingClock clock(server);
    for (int driver = 0; driver < kDrivers; ++driver) {
      std::vector<CrowdPlayer*> share;
      for (size_t i = driver; i < players.size(); i += kDrivers) share.push_back(players[i]);
      drivers.emplace_back([&, driver, share] { measured[driver] = Drive(share, end, judge, driver + 1); });
    }
    const std::string body = form.Dump();
    for (auto nextLogin = Clock::now(); Clock::now() < end; std::this_thread::sleep_for(kClockStep)) {
      if (burstLines > 0 && !burstAnswered && burstLinesLeft == 0) burstAnswered = ServerSecondsOf(server);
      if (Clock::now() < nextLogin) continue;
      logins.push_back(WebLoginMs(server, body));
      nextLogin = Clock::now() + kLoginEvery;
    }
    JoinAll(drivers);
    clock.ThrowIfFailed();
  }
  Report(prefix + "_server_busy_share",
         (ServerSeconds(server) - before.process) / std::chrono::duration<double>(length).count());
  // What the bursts cost the server until the last of their lines was answered, in the time that its threads ran (the
  // system counts all of them in steps of 10 ms, its main thread to the nanosecond), for each line: its main thread,
  // and all its threads with the sending thread's writes. The other players' requests of that time are counted too.
  if (burstAnswered) {
    if (burstAnswered->thread && before.thread) {
      Report(prefix + "_line_thread_us", (*burstAnswered->thread - *before.thread) * 1e6 / burstLines);
    } else {
      fmt::print(stderr, "bench: the system keeps no scheduler's figures of the server's thread\n");
      Report(prefix + "_line_thread_us", "unknown");
    }
    Report(prefix + "_line_process_us", (burstAnswered->process - before.process) * 1e6 / burstLines);
  }
  Measured all;
  for (const Measured& part : measured) all.Add(part);
  for (int kind = 0; kind < kKinds; ++kind) {
    if (all.samples[kind].empty()) continue;
    Report(fmt::format("{}_{}_p50_ms", prefix, kKindNames[kind]), Percentile(all.samples[kind], 0.5));
    Report(fmt::format("{}_{}_p99_ms", prefix, kKindNames[kind]), Percentile(all.samples[kind], 0.99));
  }

  // What the drivers themselves took: how long after the system had received a reply they read it, and the share
  // of the phase that their threads ran, far from all of it unless the machine starves them.
  Report(prefix + "_reading_late_p99_ms", Percentile(all.readLate, 0.99));
  Report(prefix + "_drivers_busy_share",
         std::chrono::duration<double>(all.ran).count() / std::chrono::duration<double>(length * kDrivers).count());
  Report(prefix + "_refused", all.refused);
  Report(prefix + "_raids_settled", all.raidsSettled);
  // What the server wrote to the crowd, which a burst's world lines, each to every reader, make most of.
  Report(prefix + "_received_mb", static_cast<double>(all.bytesReceived) / (1 << 20));
  Report(prefix + "_chat_pushes_received", static_cast<double>(all.chatPushes));
  Report(prefix + "_chat_push_bytes",
         static_cast<double>(all.chatPushBytes) / static_cast<double>(std::max<int64_t>(all.chatPushes, 1)));
  for (auto& [name, beats] : {std::pair{"heartbeat", &game}, std::pair{"chat_heartbeat", &chat}}) {
    const std::vector<double> waits = beats->TakeWaits();
    Report(fmt::format("{}_honest_{}_wait_p99_ms", prefix, name), Percentile(waits, 0.99));
    Report(fmt::format("{}_honest_{}_wait_max_ms", prefix, name), Percentile(waits, 1));
  }
  Report(prefix + "_honest_login_p99_ms", Percentile(logins, 0.99));
  // What the server accounts in the time that its thread ran: a heartbeat waits behind a turn of each address whose
  // connections have frames waiting, and behind the thread's own work between them.
  const ServerTurns turns = TakeServerTurns(server);
  Report(prefix + "_longest_turn_ms", turns.longestMs);
  // The request that held the thread so long, which the figures of the others wait behind.
  Report(prefix + "_longest_turn_command", CommandName(turns.longestCommand));
  Report(prefix + "_longest_chore_ms", turns.longestChoreMs);
  Report(prefix + "_most_turns_waited", turns.mostWaited);
  // Of an address that came new, as the honest player's does at each heartbeat: the most turns of the round and frames
  // of other new addresses that were served ahead of it.
  Report(prefix + "_most_turns_waited_by_new", turns.mostWaitedByNew);
  Report(prefix + "_most_frames_ahead_of_new", turns.mostFramesAheadOfNew);
  // What the fan-out of each group of world lines to the thousand readers cost the server's thread, making their
  // pushes and handing them to the threads that write the sockets, and what the completions of all the sends of the
  // phase cost it, which a load of other jobs stretches less than the phase's times.
  Report(prefix + "_world_groups", turns.groups);
  Report(prefix + "_fanout_group_us", turns.fanoutMs * 1e3 / std::max(turns.groups, 1));
  Report(prefix + "_fanout_longest_group_us", turns.longestGroupMs * 1e3);
  Report(prefix + "_sends_done_ms", turns.sendsDoneMs);
  // How long the replies of the phase waited on the server from their send to their write, which for a driver that
  // reads its sockets as their bytes come is their coming: what they wait on their way, apart from the drivers'.
  Report(prefix + "_reply_written_p99_ms", turns.replyWrittenP99Ms);
  Report(prefix + "_reply_written_max_ms", turns.replyWrittenMostMs);
}

std::unique_ptr<CrowdPlayer> SignInToCrowd(TestServer& server, const TestUser& user, int place) {
  auto player = std::make_unique<CrowdPlayer>();
  const std::string source = fmt::format("127.1.{}.{}", 1 + place / 200, 1 + place % 200);
  player->game.socket = Connect(source, AddressOf(server, "game_address"));
  player->chat.socket = Connect(source, AddressOf(server, "chat_address"));
  network::TokenLoginEvent login;
  login.set_userid(user.Id());
  login.set_token(user.Token());
  login.set_equipmentidentity(fmt::format("crowd {}", place));
  player->game.SignIn(cmd::TokenLoginRequest, login);
  network::ChatLoginEvent chatLogin;
  chatLogin.set_userid(user.Id());
  chatLogin.set_token(user.Token());
  chatLogin.set_country(kCountry);
  player->chat.SignIn(cmd::ChatLoginEvent, chatLogin);
  player->source = source;
  player->token = user.Token();
  player->userId = user.Id();
  player->place = place;
  player->gameAt = AddressOf(server, "game_address");
  player->chatAt = AddressOf(server, "chat_address");
  static constexpr std::array kChannels = {data::ChatChannelWorld, data::ChatChannelCountry, data::ChatChannelGuild};
  const int ofTen = place % kChatterEvery;
  if (ofTen == kCountryChatter || ofTen == kGuildChatter) player->channel = kChannels.at(ofTen);
  player->timesArrivals = ofTen == kArrivalReader;
  return player;
}

// Connections that cost the server without any account, or with their own, and downloads that are never read.

constexpr auto kAttackTime = std::chrono::seconds(5);
/// How long an attack that runs until it has done what it is for may take, on a busy machine.
constexpr auto kLongestAttack = std::chrono::minutes(5);
constexpr int kUnsignedAddresses = 3, kUnsignedEach = 150;
constexpr int kResigners = 4000, kResignersPerAddress = 200, kResignerThreads = 8;
constexpr int kUnreadDownloads = 64, kDownloadAddresses = 2;
constexpr int kUnreadHeartbeaters = 12;
constexpr size_t kDownloadBytes = 16 << 20;

std::string Frame(int command, int flow, const Schema::Record& message) {
  return MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), message.SerializeAsString());
}

int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

void SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

/// Reads until a reply to that flow has come, or the socket has closed, `kLongestWait` at most.
void AwaitReply(int socket, MsgTool& codec, int flow) {
  const auto until = Clock::now() + kLongestWait;
  for (std::array<char, 65536> bytes{};;) {
    const ssize_t read = ::recv(socket, bytes.data(), bytes.size(), 0);
    if (read <= 0 || Clock::now() >= until) return;
    for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(read)})) {
      if (reply.flow == flow) return;
    }
  }
}

/// What the server's process holds in memory, in MB.
double ServerMegabytes(TestServer& server) { return static_cast<double>(ServerResidentBytes(server)) / (1 << 20); }

/// How long an honest player waits, on both sockets and for a web login, while the attack runs on a thread of its
/// own until it is told to stop, for `kAttackTime` and then until the attack is `done`, `kLongestAttack` at most;
/// printed with the prefix. `meanwhile` runs between his logins.
void Beside(TestServer& server, const std::string& prefix, const std::function<void(const std::stop_token&)>& attack,
            const std::function<void()>& meanwhile = {}, const std::function<bool()>& done = {}) {
  const TestUser honest = server.AddUser();
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  GroupThread attacker(attack);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // under way
  game.TakeWaits();
  chat.TakeWaits();
  TakeServerTurns(server);
  std::vector<double> logins;
  const Json form = Json::Object{{"user_id", honest.Id()}, {"equipment_identity", "bench"}, {"nickname", "Ann"}};
  const auto start = std::chrono::steady_clock::now();
  for (auto now = start; now < start + kAttackTime || (done && !done()); now = std::chrono::steady_clock::now()) {
    attacker.ThrowIfFailed();
    if (now >= start + kLongestAttack) {
      throw std::runtime_error(
          fmt::format("{} came to no end in {} s", prefix, std::chrono::seconds(kLongestAttack).count()));
    }
    logins.push_back(MillisecondsOf([&] { server.CallWeb("/api/v1/auth/login", form.Dump()); }));
    if (meanwhile) meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  attacker.ThrowIfFailed();
  for (auto& [name, beats] : {std::pair{"heartbeat", &game}, std::pair{"chat_heartbeat", &chat}}) {
    const std::vector<double> waits = beats->TakeWaits();
    Report(fmt::format("{}_{}_wait_p99_ms", prefix, name), Percentile(waits, 0.99));
    Report(fmt::format("{}_{}_wait_max_ms", prefix, name), Percentile(waits, 1));
  }
  Report(prefix + "_login_max_ms", Percentile(logins, 1));
  // What the server's thread spent at once meanwhile, in the time that it ran, and the most turns of addresses with a
  // backlog that the honest player's address waited for.
  const ServerTurns turns = TakeServerTurns(server);
  Report(prefix + "_longest_turn_ms", turns.longestMs);
  Report(prefix + "_longest_chore_ms", turns.longestChoreMs);
  Report(prefix + "_most_turns_waited_by_new", turns.mostWaitedByNew);
  Report(prefix + "_most_frames_ahead_of_new", turns.mostFramesAheadOfNew);
  attacker.Stop();
  attacker.Join();
}

/// Connections from a few addresses that sign in with a token that is nobody's, as fast as they are answered, and
/// then go at once.
void UnsignedConnections() {
  TestServer server;
  const int port = PortOf(AddressOf(server, "game_address"));
  std::vector<int> ports;
  std::mutex mutex;
  Beside(server, "server_unsigned", [&](const std::stop_token& stop) {
    std::vector<GroupThread> addresses;
    for (int address = 0; address < kUnsignedAddresses; ++address) {
      addresses.emplace_back([&, address] {
        std::vector<int> sockets;
        for (int i = 0; i < kUnsignedEach; ++i) {
          sockets.push_back(ConnectFrom(fmt::format("127.3.0.{}", 1 + address), port));
          BoundWaits(sockets.back());
          const std::scoped_lock lock(mutex);
          ports.push_back(LocalPortOf(sockets.back()));
        }
        std::vector<MsgTool> codecs(sockets.size());
        network::TokenLoginEvent login;
        login.set_userid(1000001);
        login.set_token("1000001.nobody");
        for (int flow = 1; !stop.stop_requested(); flow += 2) {
          for (const int socket : sockets) SendAll(socket, Frame(cmd::TokenLoginRequest, flow, login));
          for (size_t i = 0; i < sockets.size(); ++i) AwaitReply(sockets[i], codecs[i], flow);
        }
        // Gone with all that was sent and not answered.
        for (int flow = 1; flow < 200; flow += 2) {
          for (const int socket : sockets) SendAll(socket, Frame(cmd::TokenLoginRequest, flow, login));
        }
        for (const int socket : sockets) ::close(socket);
      });
    }
    JoinAll(addresses);
  });
  // How long the server goes on with what they had sent.
  Report("server_unsigned_gone_ms", MillisecondsOf([&] {
           WaitFor(
               [&] {
                 const auto connections = ServerConnections(server);
                 return std::ranges::none_of(ports, [&](int port) { return connections.contains(port); });
               },
               "the end of the unsigned connections", {}, kLongestWait, 0ms);
         }));
}

/// Accounts that send their own sign-in again and again on the connections on which they have signed in.
void SignInsAgain() {
  TestServer server({}, {"--connections", std::to_string(kResigners + 100)});
  const int port = PortOf(AddressOf(server, "game_address"));
  std::vector<int> sockets;
  std::vector<std::string> logins;
  for (int i = 0; i < kResigners; ++i) {
    const Json made = server.Control("create-user", Json::Object{{"nickname", fmt::format("again {}", i)}});
    network::TokenLoginEvent login;
    login.set_userid(made["userId"].AsInt());
    login.set_token(made["token"].AsString());
    logins.push_back(login.SerializeAsString());
    sockets.push_back(ConnectFrom(
        fmt::format("127.4.{}.{}", 1 + i / kResignersPerAddress / 250, 1 + i / kResignersPerAddress % 250), port));
    BoundWaits(sockets.back());
    MsgTool codec;
    SendAll(sockets.back(), MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::TokenLoginRequest, 1), logins.back()));
    AwaitReply(sockets.back(), codec, 1);
  }
  Beside(server, "server_sign_in_again", [&](const std::stop_token& stop) {
    std::vector<GroupThread> threads;
    for (int thread = 0; thread < kResignerThreads; ++thread) {
      threads.emplace_back([&, thread] {
        std::map<int, MsgTool> codecs;
        for (int flow = 3; !stop.stop_requested(); flow += 2) {
          for (size_t i = thread; i < sockets.size(); i += kResignerThreads) {
            SendAll(sockets[i], MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::TokenLoginRequest, flow), logins[i]));
          }
          for (size_t i = thread; i < sockets.size(); i += kResignerThreads) AwaitReply(sockets[i], codecs[i], flow);
        }
      });
    }
    JoinAll(threads);
  });
  for (const int socket : sockets) ::close(socket);
}

/// Sockets that ask for a long resource and read nothing of it.
void UnreadDownloads() {
  TestServer server;
  Files::CreateFolder(server.DataFolder() / "resources");
  Files::Write(server.DataFolder() / "resources" / "long.bundle", std::string(kDownloadBytes, 'r'));
  const int port = PortOf(server.Address());
  double most = 0;
  Beside(
      server, "server_unread_downloads",
      [&](const std::stop_token& stop) {
        std::vector<int> sockets;
        for (int i = 0; i < kUnreadDownloads; ++i) {
          sockets.push_back(ConnectFrom(fmt::format("127.5.0.{}", 1 + i % kDownloadAddresses), port));
          const int small = 4096;
          ::setsockopt(sockets.back(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
          SendAll(sockets.back(), "GET /resources/long.bundle HTTP/1.1\r\nHost: bench\r\n\r\n");
        }
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const int socket : sockets) ::close(socket);
      },
      [&] { most = std::max(most, ServerMegabytes(server)); });
  Report("server_unread_downloads_memory_mb", most);
}

/// Connections that never sign in, each sending heartbeats of 17 bytes as fast as the server reads them and never
/// reading a reply: each reply is a send of its own that waits in the server. Each that the server cuts off connects
/// again and floods on, so that the cuts, and the memory that they give back, come all through the honest player's
/// heartbeats; the flood lasts until each of the connections has been cut off once, however long a busy machine takes
/// to fill them, so that the memory is that of all of them full. It is the most that the server held at any moment
/// of it, beyond what it held at rest.
void UnreadHeartbeats() {
  TestServer server;
  const int port = PortOf(AddressOf(server, "game_address"));
  const double atRest = ServerMegabytes(server);
  ForgetServerPeak(server);
  std::atomic<int> cuts = 0, cutOnce = 0;
  const double took = MillisecondsOf([&] {
    Beside(
        server, "server_unread_heartbeats",
        [&](const std::stop_token& stop) {
          const auto connect = [&] {
            const int socket = ConnectFrom("127.6.0.1", port);
            const int small = 4096;
            ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            ::fcntl(socket, F_SETFL, O_NONBLOCK);
            return socket;
          };
          // Each socket, where it is in its stream of heartbeats, which the system may take part of, and whether it
          // has been cut off.
          struct Flooder {
            int socket;
            size_t at = 0;
            bool cut = false;
          };
          std::vector<Flooder> sockets;
          for (int i = 0; i < kUnreadHeartbeaters; ++i) sockets.push_back({connect()});
          const std::string beat = MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::HeartRequest, 1), "");
          std::string beats;
          for (int i = 0; i < 4096; ++i) beats += beat;
          while (!stop.stop_requested()) {
            bool sent = false;
            for (Flooder& flooder : sockets) {
              const ssize_t written =
                  ::send(flooder.socket, beats.data() + flooder.at, beats.size() - flooder.at, MSG_NOSIGNAL);
              if (written > 0) {
                sent = true;
                flooder.at = (flooder.at + static_cast<size_t>(written)) % beat.size();
              }
              if (written >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) continue;
              ::close(flooder.socket);
              flooder.socket = connect();
              flooder.at = 0;
              ++cuts;
              if (!std::exchange(flooder.cut, true)) ++cutOnce;
            }
            if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          for (const Flooder& flooder : sockets) ::close(flooder.socket);
        },
        {}, [&] { return cutOnce == kUnreadHeartbeaters; });
  });
  Report("server_unread_heartbeats_cuts", cuts);
  Report("server_unread_heartbeats_s", took / 1000);
  Report("server_unread_heartbeats_memory_mb", static_cast<double>(ServerPeakSinceBytes(server)) / (1 << 20) - atRest);
}

// Requests that read much of others, asked as fast as they are answered by a few accounts beside the crowd.

constexpr int kDearAskers = 5;
constexpr auto kDearPhase = 10s;
constexpr int kCardsAtOnce = 200, kVisitsAtOnce = 4, kHistoryFriends = 50;
/// Rounds of each asker timed on the server's thread alone, within what his pace takes at once after his first round,
/// from a round that the attack does not reach.
constexpr int kDearSamples = 1;
constexpr int64_t kDearSampleRounds = 1 << 20;

/// A frame of a dear ask: on the chat socket or the game's, its command and its body.
struct DearFrame {
  bool chat = false;
  int command = 0;
  std::string body;
};
/// The frames of a round of an asker, in steps: each step's frames go at once, once the replies of the step before
/// have come.
using DearRound = std::function<std::vector<std::vector<DearFrame>>(int asker, int64_t round)>;

/// Accounts that ask for what is dear, each on an address of its own and on a thread of its own, round after round
/// until they are stopped; they count their rounds and the refusals of their asks, and time each round by the clock.
class DearAskers {
 public:
  DearAskers(TestServer& server, const std::vector<TestUser>& askers, int firstPlace, DearRound round)
      : round_(std::move(round)) {
    for (size_t i = 0; i < askers.size(); ++i) {
      askers_.push_back(SignInToCrowd(server, askers[i], firstPlace + static_cast<int>(i)));
    }
  }
  DearAskers(const DearAskers&) = delete;
  ~DearAskers() {
    stopping_ = true;
    threads_.clear();
    for (const auto& asker : askers_) {
      ::close(asker->game.socket);
      ::close(asker->chat.socket);
    }
  }

  /// One round of each, before the attack: what a first ask alone does, such as converting an old history.
  void Once() {
    for (size_t i = 0; i < askers_.size(); ++i) Play(static_cast<int>(i), -1);
  }
  /// The median of what a round costs the server's thread, in the time that it ran, with nobody else asking: a few
  /// rounds of each asker, within the asks that his pace takes at once.
  double ThreadMs(TestServer& server) {
    std::vector<double> spent;
    for (int64_t round = 0; round < kDearSamples; ++round) {
      for (size_t i = 0; i < askers_.size(); ++i) {
        const double before = server.Control("thread-time").AsDouble();
        Play(static_cast<int>(i), kDearSampleRounds + round);
        spent.push_back(server.Control("thread-time").AsDouble() - before);
      }
    }
    return Percentile(spent, 0.5);
  }
  void Start() {
    for (size_t i = 0; i < askers_.size(); ++i) {
      threads_.emplace_back([this, i] {
        for (int64_t round = 0; !stopping_; ++round) {
          const double took = MillisecondsOf([&] { Play(static_cast<int>(i), round); });
          const std::scoped_lock lock(mutex_);
          rounds_.push_back(took);
        }
      });
    }
  }
  /// Each asks a round once each `every` by the clock, all at the same moments, or each at moments of his own spread
  /// evenly over it, until they are stopped.
  void StartEvery(Clock::duration every, bool inStep) {
    const auto start = Clock::now();
    const auto count = static_cast<int64_t>(askers_.size());
    for (int64_t i = 0; i < count; ++i) {
      const auto first = start + (inStep ? Clock::duration{} : every * i / count);
      threads_.emplace_back([this, i, every, first] {
        for (int64_t round = 0; !stopping_; ++round) {
          std::this_thread::sleep_until(first + every * round);
          if (stopping_) break;
          const double took = MillisecondsOf([&] { Play(static_cast<int>(i), round); });
          const std::scoped_lock lock(mutex_);
          rounds_.push_back(took);
        }
      });
    }
  }
  void Stop() {
    stopping_ = true;
    JoinAll(threads_);
    threads_.clear();
  }
  void Report(const std::string& prefix) {
    Stop();
    ::Report(prefix + "_rounds", static_cast<double>(rounds_.size()));
    ::Report(prefix + "_round_p99_ms", Percentile(rounds_, 0.99));
    ::Report(prefix + "_asks_refused", refused_);
  }

 private:
  void Play(int asker, int64_t round) {
    CrowdPlayer& player = *askers_[asker];
    for (const std::vector<DearFrame>& step : round_(asker, round)) {
      for (const DearFrame& frame : step)
        (frame.chat ? player.chat : player.game).Send(kLogin, frame.command, frame.body);
      for (Line* line : {&player.game, &player.chat}) Await(*line);
    }
  }

  /// Reads until each request of the socket has its reply; pushes are read and dropped.
  void Await(Line& line) {
    const auto until = Clock::now() + kLongestWait;
    for (std::array<char, 65536> bytes{}; !line.waiting.empty();) {
      const size_t read = Receive(line.socket, bytes, "a socket of a dear asker", until);
      for (const MsgData& reply : line.codec.Decode({bytes.data(), read})) {
        if (line.waiting.erase(reply.flow) > 0 && reply.responseCode != 0) ++refused_;
      }
    }
  }

  DearRound round_;
  std::vector<std::unique_ptr<CrowdPlayer>> askers_;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> refused_ = 0;
  std::mutex mutex_;
  std::vector<double> rounds_;
  /// Last, so that they stop before what they note goes.
  std::vector<GroupThread> threads_;
};

/// Accounts that ask within their paces, each once this often, many of them on as many addresses.
constexpr auto kStepEvery = 1050ms;
/// A name that made names hold every piece of (`kMadeNames` of them), which a search looks among as far as it may.
constexpr int kMadeNames = 2800;
constexpr const char* kMadeName = "rosxosa";
constexpr const char* kSearchAmongMade = "Rosa";

/// The dear asks of five accounts on five addresses, as fast as they are answered, each in a phase of the crowd of its
/// own: the cards of 200 players who are not playing at a time, visits of such players four at a time, the client's
/// pair of a friend list and the private history over 50 friends of 100 lines each, a search by the id of such a
/// player, lists of 30 guilds of up to 30 members, the login data, and the boards. Then many accounts on as many
/// addresses, each within his pace, all at once a second apart (`_in_step`) or spread over the second (`_spread`):
/// the cards of 200 such players, a search among names made to hold its pieces, and the boards. The ids from
/// `firstAtRest` on are those of the accounts at rest.
void DearAsksBesideTheCrowd(TestServer& server, const std::vector<CrowdPlayer*>& all, const TestUser& honest,
                            int firstAtRest, const std::function<void()>& reschedule) {
  const auto atRest = [firstAtRest](int64_t at) { return firstAtRest + static_cast<int>(at % kAccountsAtRest); };
  const auto frame = [](int command, const Schema::Record& body, bool chat = false) {
    return DearFrame{chat, command, body.SerializeAsString()};
  };
  const std::vector<std::pair<std::string, DearRound>> asks = {
      {"cards",
       [&](int asker, int64_t round) {
         network::MGetUserBaseDataEvent ask;
         const int64_t first = (asker * 3797 + round) * kCardsAtOnce;
         for (int i = 0; i < kCardsAtOnce; ++i) (*ask.mutable_userlist())[atRest(first + i)] = true;
         return std::vector<std::vector<DearFrame>>{{frame(cmd::MGetUserBaseData, ask)}};
       }},
      {"visits",
       [&](int asker, int64_t round) {
         std::vector<DearFrame> visits;
         for (int i = 0; i < kVisitsAtOnce; ++i) {
           network::VisitFriendEvent visit;
           visit.set_userid(atRest((asker * 3797 + round) * kVisitsAtOnce + i));
           visits.push_back(frame(cmd::VisitFriend, visit));
         }
         return std::vector<std::vector<DearFrame>>{visits};
       }},
      {"history",
       [&](int, int64_t) {
         return std::vector<std::vector<DearFrame>>{{frame(cmd::GetFriendData, data::NullData())},
                                                    {frame(cmd::GetPrivateChatData, data::NullData(), true)}};
       }},
      {"search",
       [&](int asker, int64_t round) {
         network::SearchUserEvent search;
         search.set_nickname(std::to_string(atRest(asker * 3797 + round)));
         return std::vector<std::vector<DearFrame>>{{frame(cmd::SearchFriend, search)}};
       }},
      {"guilds",
       [&](int, int64_t round) {
         network::RecommendGuildEvent recommend;
         recommend.set_language(round % 2 == 0 ? 102 : 101);
         return std::vector<std::vector<DearFrame>>{{frame(cmd::RecommendGuild, recommend)}};
       }},
      {"guild_search",
       [&](int asker, int64_t round) {
         // The crowd's guilds of 30 and, named after a number of their own, the guilds of five of those at rest.
         network::SearchGuildEvent search;
         search.set_name(round % 2 == 0 ? "crowd" : fmt::format("crowd {}", (asker * 3797 + round) % kAccountsAtRest));
         return std::vector<std::vector<DearFrame>>{{frame(cmd::SearchGuild, search)}};
       }},
      {"login_data",
       [&](int, int64_t) { return std::vector<std::vector<DearFrame>>{{frame(cmd::GetGameInfo, data::NullData())}}; }},
      {"boards",
       [&](int, int64_t) { return std::vector<std::vector<DearFrame>>{{frame(cmd::GetRank, data::NullData())}}; }},
  };
  int place = kCrowd + kSignsInAgainEvery;
  // A phase of the crowd beside the asks of those accounts, as `start` starts them.
  const auto besideTheCrowd = [&](const std::string& name, const std::vector<TestUser>& askers, const DearRound& round,
                                  const std::function<void(DearAskers&)>& start) {
    DearAskers dear(server, askers, place, round);
    place += static_cast<int>(askers.size());
    dear.Once();
    const std::string prefix = "server_crowd_dear_" + name;
    Report(prefix + "_thread_ms", dear.ThreadMs(server));
    reschedule();
    start(dear);
    Phase(server, all, honest, prefix, kDearPhase);
    dear.Report(prefix);
    Judge judge(TableVersion());
    Drive(all, Clock::now() + kPhase, judge, 0, false);
  };
  for (const auto& [name, round] : asks) {
    std::vector<TestUser> askers;
    for (int i = 0; i < kDearAskers; ++i) {
      askers.push_back(server.AddUser());
      if (name != "history") continue;
      // Conversations with 100 players, half of them his friends, as full as an older server let them grow.
      const int firstPartner = atRest(1000 + 100 * i);
      server.Write(std::to_string(askers.back().Id()), FullPrivateHistory(askers.back().Id(), firstPartner));
      server::FriendSaveData friends;
      friends.set_userid(askers.back().Id());
      for (int partner = 0; partner < kHistoryFriends; ++partner) friends.add_friendlist(firstPartner + partner);
      server.Write(std::to_string(askers.back().Id()), friends);
    }
    besideTheCrowd(name, askers, round, [](DearAskers& dear) { dear.Start(); });
  }
  for (int made = 0; made < kMadeNames; made += kAtRestAtOnce) {
    server.Control("crowd",
                   Json::Object{{"count", std::min(kAtRestAtOnce, kMadeNames - made)}, {"nickname", kMadeName}});
  }
  struct InStep {
    std::string name;
    int askers = 0;
    DearRound round;
  };
  const std::vector<InStep> inStep = {
      {"cards", 200, asks[0].second},
      {"search_among_made_names", 50,
       [&](int, int64_t) {
         network::SearchUserEvent search;
         search.set_nickname(kSearchAmongMade);
         return std::vector<std::vector<DearFrame>>{{frame(cmd::SearchFriend, search)}};
       }},
      {"boards", 50, asks.back().second},
  };
  for (const InStep& group : inStep) {
    for (const bool together : {true, false}) {
      std::vector<TestUser> askers;
      for (int i = 0; i < group.askers; ++i) askers.push_back(server.AddUser());
      besideTheCrowd(fmt::format("{}_{}_{}", group.name, group.askers, together ? "in_step" : "spread"), askers,
                     group.round, [&](DearAskers& dear) { dear.StartEvery(kStepEvery, together); });
    }
  }
}

}  // namespace

void MeasureFloods() {
  UnsignedConnections();
  UnreadDownloads();
  UnreadHeartbeats();
}

void MeasureCrowd(bool burstAlone) {
  // On the settings that the server ships with.
  TestServer server;
  const TestUser honest = server.AddUser();
  std::vector<std::unique_ptr<CrowdPlayer>> crowd;
  std::mt19937_64 chance(7);
  const auto within = [&](Clock::duration most) {
    return std::chrono::duration_cast<Clock::duration>(most * std::uniform_real_distribution<double>(0, 1)(chance));
  };
  std::vector<Account::Cell> sprouts = {{8, 8}};
  for (int row = 0; row < kMergeRows; ++row) {
    for (const int x : {8, 9, 10}) sprouts.push_back({x, kFirstMergeRow + row});
  }
  const Account account = Account::PastTutorial()
                              .AtLevel(12)
                              .With(data::VariableDiamond, 100000)
                              .WithClearedCamp()
                              .With(kSprout, sprouts)
                              .WithArmy({kRaider});
  std::vector<TestUser> users;
  for (int place = 0; place < kCrowd; ++place) users.push_back(server.AddUser(account));
  // Guilds of 30, each founded by its first member, whom the others join.
  std::string guildId;
  for (int place = 0; place < kCrowd; ++place) {
    if (place % kGuildSize == 0) {
      network::CreateGuildEvent founding;
      founding.mutable_data()->set_name(fmt::format("Crowd {}", place / kGuildSize));
      founding.mutable_data()->set_language(102);
      founding.mutable_data()->set_icon(4);
      guildId = users[place].Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data().id();
      continue;
    }
    network::JoinGuildEvent joining;
    joining.set_guildid(guildId);
    users[place].Ask(cmd::JoinGuild, joining);
  }
  // A look at a player's friends makes a card of each applicant, whether he is online among them: it takes as long
  // with the crowd's connections open as without.
  const TestUser befriended = server.AddUser();
  network::FriendRequestEvent application;
  application.set_destuserid(befriended.Id());
  if (!burstAlone) {
    for (int place = 0; place < kApplications; ++place) users[place].Try(cmd::AddFriend, application);
  }
  // Each the friend of the 50 nearest him, on both sides.
  for (int place = 0; place < kCrowd; ++place) {
    server::FriendSaveData friends;
    friends.set_userid(users[place].Id());
    for (int step = 1; step <= kFriends / 2; ++step) {
      for (const int other : {place + step, place - step})
        friends.add_friendlist(users[(other + kCrowd) % kCrowd].Id());
    }
    server.Write(std::to_string(users[place].Id()), friends);
  }
  WirePlayer looker(server, befriended);
  const auto cards = [&] {
    std::vector<double> samples;
    for (int sample = 0; sample < kCardSamples; ++sample) {
      server.Advance(33ms);  // one a tap, as the friends' screen asks
      samples.push_back(MillisecondsOf([&] { looker.Ask(cmd::GetFriendData, data::NullData(), "the friend data"); }));
    }
    return Percentile(samples, 0.99);
  };
  const double alone = burstAlone ? 0 : cards();
  for (int made = 0; made < kAccountsAtRest;) {
    made = server.Control("crowd", Json::Object{{"count", std::min(kAtRestAtOnce, kAccountsAtRest - made)}}).AsInt();
  }
  // What the server holds grows with the players online, not with the accounts: measured from before they sign in,
  // with all the accounts made.
  const double atRest = ServerMegabytes(server);
  for (int place = 0; place < kCrowd; ++place) crowd.push_back(SignInToCrowd(server, users[place], place));
  Report("server_crowd_kept_mb", static_cast<double>(server.Control("store-kept-bytes").AsInt64()) / (1 << 20));
  if (!burstAlone) {
    const double online = cards();
    Report("server_crowd_friend_cards_p99_ms", online);
    Report("server_crowd_friend_cards_growth", online / std::max(alone, 0.01));
  }
  // Each at his pace from a moment of his own.
  const auto schedule = [&](CrowdPlayer& player, Clock::time_point start) {
    player.nextBeat = start + within(kHeartbeatEvery);
    player.nextCamp = start + within(kCampEvery + kCampJitter);
    const int ofTen = player.place % kChatterEvery;
    player.nextLine = ofTen == kWorldChatter || ofTen == kCountryChatter || ofTen == kGuildChatter
                          ? start + within(kLineEvery)
                          : Clock::time_point::max();
    player.nextRaid = start + within(kRaidEvery);
    player.nextScreens = start + within(kScreensEvery / 5);
    // An offer waits its time from the last, as the client waits before it lets its player post the next.
    if (player.place % kGuildSize == 3 && player.nextInvitation == Clock::time_point::max()) {
      player.nextInvitation = start + within(kInvitationEvery);
    }
    player.nextSignIn = player.place % kSignsInAgainEvery == 7 ? start + within(kPhase) : Clock::time_point::max();
  };
  const auto start = Clock::now();
  std::vector<CrowdPlayer*> all;
  for (int place = 0; place < kCrowd; ++place) {
    schedule(*crowd[place], start);
    all.push_back(crowd[place].get());
  }
  if (!burstAlone) {
    Phase(server, all, honest, "server_crowd");
    const double held = ServerMegabytes(server);
    Report("server_crowd_memory_mb", held);
    Report("server_crowd_memory_per_online_mb", (held - atRest) / kCrowd);
    // The crowd's requests are answered before the next phase begins.
    Judge judge(TableVersion());
    Drive(all, Clock::now() + kPhase, judge, 0, false);
    DearAsksBesideTheCrowd(server, all, honest, befriended.Id() + 1, [&] {
      for (CrowdPlayer* player : all) schedule(*player, Clock::now());
    });
  }
  // With all of them online, playing at their pace, 300 who have said no world line yet say a burst of world lines at
  // once, then one at each cooling.
  std::vector<CrowdPlayer*> senders;
  for (int place = 0; place < kCrowd && std::ssize(senders) < kBurstSenders; ++place) {
    if (place % kChatterEvery != kWorldChatter) senders.push_back(crowd[place].get());
  }
  // Once the other player's heartbeats have begun, so that each line is timed from its sending to its answer. Their
  // heartbeats and moves on the camp keep their pace, each from a moment of his own, as the crowd's began: those that
  // the phases between left due would all come at once with the burst, which no client's pace makes.
  const auto burstStart = Clock::now();
  for (CrowdPlayer* player : all) schedule(*player, burstStart);
  for (CrowdPlayer* player : senders) {
    player->burst = kBurstLines;
    player->nextLine = burstStart;
    player->nextRaid = player->nextSignIn = Clock::time_point::max();
  }
  Phase(server, all, honest, "server_crowd_burst");
  const auto givenBack = [&] { return server.Control("heap-given-back").AsInt(); };
  const int givenBackBefore = givenBack();
  for (CrowdPlayer* player : all) {
    ::close(player->game.socket);
    ::close(player->chat.socket);
  }
  // What the server holds at rest once the crowd has left, all but the one who looks at his friends, after its
  // sweeps: beside what it held before they signed in, and the caches' share of it.
  WaitFor([&] { return ServerConnections(server).size() <= 1; }, "the crowd's leaving");
  WaitFor([&] { return givenBack() > givenBackBefore; }, "the heap given back after the crowd's leaving");
  std::this_thread::sleep_for(kLeftSettle);
  server.CallWeb("/api/v1/tool/check-version/");
  const auto megabytes = [](int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
  Report("server_crowd_rest_before_mb", atRest);
  Report("server_crowd_rest_after_mb", ServerMegabytes(server));
  Report("server_crowd_rest_records_mb", megabytes(server.Control("store-cache-bytes").AsInt64()));
  Report("server_crowd_rest_kept_mb", megabytes(server.Control("store-kept-bytes").AsInt64()));
  // What the server's thread spent at once meanwhile, as on giving the freed memory back.
  Report("server_crowd_rest_longest_chore_ms", TakeServerTurns(server).longestChoreMs);
  if (burstAlone) return;
  SignInsAgain();
  MeasureFloods();
}

void MeasureSignInsAgain() { SignInsAgain(); }
