// The server with many accounts: how long its requests take, and how long another player's heartbeat waits meanwhile.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/debug.h"
#include "base/strings.h"
#include "figures.h"
#include "net/codec/msg_tool.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "server_players.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

constexpr int kSmallCrowd = 2000;
constexpr int kLargeCrowd = 20000;
constexpr int kCrowdAtOnce = 1000;
constexpr int kSamples = 200;
constexpr int kAttackerTrophies[] = {0, 450, 1200, 2100, 2900};
/// Pieces of names that are common, rare and absent.
constexpr const char* kSearches[] = {"a", "el", "ann", "mar", "rose", "lily", "tom", "zqx", "qwerty"};

struct Figures {
  std::map<std::string, double> p99;
};

double P99(const std::function<void(int sample)>& request) {
  std::vector<double> samples;
  for (int i = 0; i < kSamples; ++i) samples.push_back(MillisecondsOf([&] { request(i); }));
  return Percentile(samples, 0.99);
}

void GrowTo(TestServer& server, int accounts) {
  for (int made = 0; made < accounts;) {
    made = server.Control("crowd", Json::Object{{"count", std::min(kCrowdAtOnce, accounts - made)}}).AsInt();
  }
}

/// Waits until the store's log is back within its bounds, as the server keeps it while players play. The thousand
/// accounts that one control makes write some 70 MB, and those made one after the other grew the log to 1.5 GB, which
/// the server writes back into the database and then cuts a piece at each start of the log from its beginning, for
/// some 20 s after: measured meanwhile, a match's commit took 3 to 5 times its time, and a start that cut the log, in a
/// match's transaction, 2.4 ms of the server's thread and 8.5 ms of the clock, the second-worst of 200 matches, which
/// is their 99th percentile. No request of a player writes as much as the filling does.
void SettleLog(TestServer& server) {
  WaitFor(
      [&] {
        const Json log = server.Control("store-log-settle");
        return log["bytes"].AsInt64() <= log["most"].AsInt64();
      },
      "the store's log within its bounds", {}, std::chrono::minutes(5), std::chrono::milliseconds(100));
}

/// The 99th percentile of the request's time, and of the time that it cost the server's thread as `NAME_thread`,
/// which a busy machine stretches less.
void Time(TestServer& server, Figures& figures, const std::string& name,
          const std::function<void(int sample)>& request) {
  std::vector<double> times, threadTimes;
  for (int i = 0; i < kSamples; ++i) {
    const double before = server.Control("thread-time").AsDouble();
    times.push_back(MillisecondsOf([&] { request(i); }));
    threadTimes.push_back(server.Control("thread-time").AsDouble() - before);
  }
  figures.p99[name] = Percentile(times, 0.99);
  figures.p99[name + "_thread"] = Percentile(threadTimes, 0.99);
}

/// Each attacker on a socket of its own, and others who sign in anew for each login.
Figures Measure(TestServer& server, Heartbeats& heartbeats, const std::vector<TestUser>& attackers) {
  std::vector<std::unique_ptr<WirePlayer>> players;
  for (const TestUser& attacker : attackers) players.push_back(std::make_unique<WirePlayer>(server, attacker));
  const auto anyPlayer = [&](int i) -> WirePlayer& { return *players[i % players.size()]; };

  Figures figures;
  heartbeats.TakeLongest();
  network::PVPMatchEvent match;
  match.set_type(network::PVPMatchTypeMatch);
  match.set_version(Files::Read(Folders::Assets() / "Table" / "versionInfo.txt"));
  Time(server, figures, "match", [&](int i) { anyPlayer(i).Ask(cmd::Match, match, "a match"); });
  // An account's login data are taken 30 at once, then one a second of the server's clock, which stands still here:
  // the samples are spread over enough accounts of their own.
  std::vector<TestUser> signingIn;
  for (int i = 0; i < kSamples / 20; ++i) {
    const int trophies = kAttackerTrophies[i % std::size(kAttackerTrophies)];
    signingIn.push_back(server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, trophies)));
  }
  Time(server, figures, "login", [&](int i) {
    WirePlayer(server, signingIn[i % signingIn.size()]).Ask(cmd::GetGameInfo, data::NullData(), "the login data");
  });
  // The boards are taken 10 at once of an account, then one a second: the samples are spread over accounts of their
  // own.
  std::vector<std::unique_ptr<WirePlayer>> readers;
  for (int i = 0; i < kSamples / 8; ++i) readers.push_back(std::make_unique<WirePlayer>(server, server.AddUser()));
  Time(server, figures, "leaderboard",
       [&](int i) { readers[i % readers.size()]->Ask(cmd::GetRank, data::NullData(), "the boards"); });
  // The server takes 30 searches of an account at once, as many as the search screen sends in a second: the samples
  // are spread over accounts of their own.
  std::vector<std::unique_ptr<WirePlayer>> searchers;
  for (int i = 0; i < kSamples / 20; ++i) searchers.push_back(std::make_unique<WirePlayer>(server, server.AddUser()));
  Time(server, figures, "friend_search", [&](int i) {
    network::SearchUserEvent search;
    search.set_nickname(kSearches[i % std::size(kSearches)]);
    searchers[i % searchers.size()]->Ask(cmd::SearchFriend, search, "a search");
  });
  figures.p99["heartbeat_wait"] = heartbeats.TakeLongest();
  return figures;
}

// What others pile onto one player, and a flood of chat.

constexpr int kApplicants = 3000;
constexpr int kFloodPlayers = 4;
constexpr int kReaders = 90;
constexpr auto kFloodTime = std::chrono::seconds(3);
constexpr int kSendersOfLines = 20;
constexpr int kLinesAtOnce = 10;  ///< A sender's burst.

network::ChatMessageEvent ChatLine(data::ChatChannel channel, int to, int64_t time) {
  network::ChatMessageEvent line;
  line.set_channel(channel);
  line.set_type(data::ChatMessageTypeText);
  line.set_content("Anyone for a trade? I have spare acorns and a few eggs.");
  line.set_destuserid(to);
  line.set_timestamp(time);
  return line;
}

/// The friend data of a player whom 3,000 accounts have asked to befriend; as many as the server takes wait.
double FriendListOfManyApplications(TestServer& server, Heartbeats& heartbeats) {
  const TestUser victim = server.AddUser();
  for (int made = 0; made < kApplicants;) {
    made = server.Control("crowd", Json::Object{{"count", std::min(kCrowdAtOnce, kApplicants - made)}}).AsInt();
  }
  network::FriendRequestEvent application;
  application.set_destuserid(victim.Id());
  int taken = 0;
  for (int id = victim.Id() + 1; id <= victim.Id() + kApplicants + kApplicants / kCrowdAtOnce + 1; ++id) {
    taken += TestUser(server, id).Try(cmd::AddFriend, application) == 0 ? 1 : 0;
  }
  Report("server_friend_applications_taken", taken);
  WirePlayer player(server, victim);
  heartbeats.TakeLongest();
  // One a tap, as the friends' screen asks.
  std::vector<double> samples;
  for (int i = 0; i < kSamples; ++i) {
    server.Advance(std::chrono::milliseconds(33));
    samples.push_back(MillisecondsOf([&] { player.Ask(cmd::GetFriendData, data::NullData(), "the friend data"); }));
  }
  return Percentile(samples, 0.99);
}

/// A private line between two friends whose histories are full, from one of several senders in turn, each within his
/// burst.
double PrivateLineIntoAFullHistory(TestServer& server) {
  const TestUser victim = server.AddUser();
  server.Write(std::to_string(victim.Id()), FullPrivateHistory(victim.Id(), 2000000));
  std::vector<std::unique_ptr<WirePlayer>> senders;
  for (int i = 0; i < kSendersOfLines; ++i) {
    const TestUser sender = server.AddUser();
    server.Write(std::to_string(sender.Id()), FullPrivateHistory(sender.Id(), 3000000));
    Befriend(sender, victim);
    senders.push_back(std::make_unique<WirePlayer>(server, sender, "chat_address"));
    // A history of the old kind becomes lines of their own at its first use.
    senders.back()->Ask(cmd::GetPrivateChatData, data::NullData(), "the private history");
  }
  WirePlayer(server, victim, "chat_address").Ask(cmd::GetPrivateChatData, data::NullData(), "the private history");
  return P99([&](int sample) {
    senders[sample / kLinesAtOnce % senders.size()]->Ask(
        cmd::ChatSendEvent, ChatLine(data::ChatChannelPrivateChat, victim.Id(), 5'000'000 + sample), "a private line");
  });
}

constexpr int kFriendsWithHistories = 50;

/// The private history of a player with 50 friends, each conversation of 100 lines, beside as many with players who
/// are his friends no more: asked again and again, as five accounts did to hold the server's thread, a second apart as
/// the server takes them, and asked after each new line of a friend. The p99 of each, in that order.
std::pair<double, double> PrivateHistoryOfManyFriends(TestServer& server) {
  const TestUser owner = server.AddUser();
  std::vector<TestUser> friends;
  for (int i = 0; i < kFriendsWithHistories; ++i) friends.push_back(server.AddUser());
  server.Write(std::to_string(owner.Id()), FullPrivateHistory(owner.Id(), friends.front().Id()));
  for (const TestUser& other : friends) Befriend(owner, other);
  WirePlayer history(server, owner, "chat_address"), partner(server, friends.front(), "chat_address");
  // The history of the old kind becomes lines of their own at its first use.
  history.Ask(cmd::GetPrivateChatData, data::NullData(), "the private history");
  // At the pace that the server takes them.
  std::vector<double> repeats;
  for (int sample = 0; sample < kSamples; ++sample) {
    server.Advance(std::chrono::seconds(1));
    server.PublishTime();
    repeats.push_back(
        MillisecondsOf([&] { history.Ask(cmd::GetPrivateChatData, data::NullData(), "the private history"); }));
  }
  const double again = Percentile(repeats, 0.99);
  std::vector<double> changed;
  for (int sample = 0; sample < kSamples; ++sample) {
    server.Advance(std::chrono::seconds(1));  // the pace of private lines
    server.PublishTime();
    partner.Ask(cmd::ChatSendEvent, ChatLine(data::ChatChannelPrivateChat, owner.Id(), 7'000'000 + sample),
                "a private line");
    changed.push_back(
        MillisecondsOf([&] { history.Ask(cmd::GetPrivateChatData, data::NullData(), "the private history"); }));
  }
  return {again, Percentile(changed, 0.99)};
}

/// The longest wait of the heartbeats while a few players send world lines as fast as they can, to a hundred others.
double HeartbeatDuringAChatFlood(TestServer& server, Heartbeats& heartbeats) {
  std::vector<std::unique_ptr<WirePlayer>> readers;
  for (int i = 0; i < kReaders; ++i) {
    const TestUser reader = server.AddUser();
    readers.push_back(std::make_unique<WirePlayer>(server, reader));
    readers.push_back(std::make_unique<WirePlayer>(server, reader, "chat_address"));
  }
  std::vector<TestUser> flooders;
  for (int i = 0; i < kFloodPlayers; ++i) flooders.push_back(server.AddUser());
  const std::string chat = AddressOf(server, "chat_address");
  heartbeats.TakeLongest();
  std::vector<GroupThread> threads;
  for (const TestUser& flooder : flooders) {
    // Signs in again each time that the server cuts him off, and floods on.
    threads.emplace_back([&chat, flooder] {
      for (const auto start = std::chrono::steady_clock::now();
           std::chrono::steady_clock::now() - start < kFloodTime;) {
        try {
          WirePlayer player(chat, flooder, "chat_address");
          for (;;) {
            for (int i = 0; i < 50; ++i) player.Send(cmd::ChatSendEvent, ChatLine(data::ChatChannelWorld, 0, 0));
            player.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::chrono::steady_clock::now() - start >= kFloodTime) return;
          }
        } catch (const std::runtime_error&) {
        }
      }
    });
  }
  JoinAll(threads);
  return heartbeats.TakeLongest();
}

void MeasurePiles() {
  TestServer server;
  Heartbeats heartbeats(server, server.AddUser());
  Report("server_friend_list_ms", FriendListOfManyApplications(server, heartbeats));
  Report("server_private_line_ms", PrivateLineIntoAFullHistory(server));
  const auto [again, changed] = PrivateHistoryOfManyFriends(server);
  Report("server_private_history_again_ms", again);
  Report("server_private_history_ms", changed);
  Report("server_chat_flood_heartbeat_wait_ms", HeartbeatDuringAChatFlood(server, heartbeats));
}

}  // namespace

void MeasureServerGrowth() {
  Debug::SetConsoleSeverity(Debug::Severity::Exception);
  TestServer server;
  std::vector<TestUser> attackers;
  for (const int trophies : kAttackerTrophies) {
    attackers.push_back(server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, trophies)));
  }
  Heartbeats heartbeats(server, server.AddUser());

  double filling = MillisecondsOf([&] { GrowTo(server, kSmallCrowd); });
  SettleLog(server);
  const Figures small = Measure(server, heartbeats, attackers);
  filling += MillisecondsOf([&] { GrowTo(server, kLargeCrowd); });
  Report("server_fill_s", filling / 1000);
  SettleLog(server);
  const Figures large = Measure(server, heartbeats, attackers);
  for (const auto& [name, p99] : large.p99) {
    Report(fmt::format("server_{}_ms", name), p99);
    Report(fmt::format("server_{}_growth", name), p99 / std::max(small.p99.at(name), 0.01));
  }
}

const std::vector<ServerPart>& ServerParts() {
  static const std::vector<ServerPart> parts = {
      // Requests that look among 2,000 accounts, and then 20,000.
      {"growth", MeasureServerGrowth},
      // What others pile onto one player, and a flood of chat.
      {"piles", MeasurePiles},
      {"judge", MeasureServerJudge},
      // What one account piles up beyond what its client would.
      {"attacks", MeasureServerAttacks},
      // The crowd, its dear asks, its burst, and the crowds of connections that do not play.
      {"crowd", [] { MeasureCrowd(); }},
      // Beside the crowd's figures, as one of them: private histories and what members send their guild and ask.
      {"crowd", MeasureSocialCosts},
      {"burst", [] { MeasureCrowd(true); }, false},
      // Those alone, without the crowd.
      {"social", MeasureSocialCosts, false},
      {"again", MeasureSignInsAgain, false},
      {"floods", MeasureFloods, false},
      {"restart", MeasureRestart},
      {"chapters", MeasureChapters},
  };
  return parts;
}

void MeasureServer() {
  for (const ServerPart& part : ServerParts()) {
    if (part.inWhole) Group(part.name, part.figures);
  }
}
