// What a few players' social requests cost the others, beside an honest player's heartbeats, on the settings that the
// server ships: owners of private histories as full as they grow, whose friends each say a line a second while each
// owner asks for his history at its pace, and a guild's president who changes its notice and refuses all applications
// as fast as he is answered, while its 29 members read on chat; three officers and 30 applicants who tell a guild's
// members all at once; a member who renews his request for reinforcements for
// diamonds as fast as he is answered; and members who ask for every list that the client asks at a tap or a sign-in,
// one after the other as fast as they are answered.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "figures.h"
#include "net/codec/msg_tool.h"
#include "server_players.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPhase = 20s;
constexpr int kOwners = 5, kHistoryFriends = 50;
/// Within the history's pace: ten at once, then one a second.
constexpr auto kHistoryEvery = 1s;
constexpr int kMembers = 29;
/// As long as the guild's form lets a notice be.
constexpr size_t kNoticeBytes = 1000;

/// A player signed in on one socket from an address of his own, who counts what the server pushes him.
class Socket {
 public:
  Socket(TestServer& server, const TestUser& user, const std::string& service, const std::string& source)
      : socket_(ConnectAt(source, AddressOf(server, service))) {
    if (service == "chat_address") {
      network::ChatLoginEvent login;
      login.set_userid(user.Id());
      login.set_token(user.Token());
      Require(Ask(cmd::ChatLoginEvent, login) == 0, "a chat sign-in");
      return;
    }
    network::TokenLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    login.set_equipmentidentity("bench " + source);
    Require(Ask(cmd::TokenLoginRequest, login) == 0, "a sign-in");
  }
  Socket(const Socket&) = delete;
  ~Socket() { ::close(socket_); }

  /// The reply's code.
  int Ask(int command, const Schema::Record& request) {
    const int flow = nextFlow_ += 2;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), request.SerializeAsString());
    Require(::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size()), "a send");
    for (const auto until = Clock::now() + kLongestWait;;) {
      for (const MsgData& message : Read(true)) {
        if (message.flow == flow) return message.responseCode;
      }
      // Pushes may keep coming while the answer does not.
      Require(Clock::now() < until, "an answer in time");
    }
  }
  /// Reads what has come.
  void Drain() { Read(false); }
  int64_t Pushes() const { return pushes_; }
  int64_t Bytes() const { return bytes_; }
  int Descriptor() const { return socket_; }

 private:
  static void Require(bool done, const char* what) {
    if (!done) throw std::runtime_error(fmt::format("the server failed {} of the social costs", what));
  }
  /// What has come, after waiting for it unless not to `wait`. Throws once the server has closed the socket.
  std::vector<MsgData> Read(bool wait) {
    std::array<char, 1 << 16> bytes{};
    const ssize_t read = ::recv(socket_, bytes.data(), bytes.size(), wait ? 0 : MSG_DONTWAIT);
    if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
      throw std::runtime_error("the server closed a socket of the social costs");
    }
    if (read < 0 && wait) {
      throw std::runtime_error(fmt::format("a socket of the social costs waited {} s for the server",
                                           std::chrono::seconds(kLongestWait).count()));
    }
    if (read < 0) return {};
    bytes_ += read;
    std::vector<MsgData> messages = codec_.Decode({bytes.data(), static_cast<size_t>(read)});
    for (const MsgData& message : messages) pushes_ += message.flow == 0;
    return messages;
  }

  int socket_;
  int nextFlow_ = 1;
  MsgTool codec_;
  int64_t pushes_ = 0, bytes_ = 0;
};

/// The honest player's waits beside the attack of a phase, and what the server's thread spent at once meanwhile.
void ReportHonest(TestServer& server, const std::string& prefix, Heartbeats& game, Heartbeats& chat) {
  for (auto& [name, beats] : {std::pair{"heartbeat", &game}, std::pair{"chat_heartbeat", &chat}}) {
    const std::vector<double> waits = beats->TakeWaits();
    Report(fmt::format("{}_honest_{}_wait_p50_ms", prefix, name), Percentile(waits, 0.5));
    Report(fmt::format("{}_honest_{}_wait_p99_ms", prefix, name), Percentile(waits, 0.99));
    Report(fmt::format("{}_honest_{}_wait_max_ms", prefix, name), Percentile(waits, 1));
  }
  const ServerTurns turns = TakeServerTurns(server);
  Report(prefix + "_longest_turn_ms", turns.longestMs);
  Report(prefix + "_longest_turn_command", CommandName(turns.longestCommand));
}

/// Five owners of 50 friends' conversations of 100 lines, some 565 KB each, as an older server let them grow: a friend
/// of each says a line each second, after which the owner asks for his history, each owner a fifth of a second after
/// the one before.
void Histories() {
  TestServer server;
  const TestUser honest = server.AddUser();
  std::vector<TestUser> owners, sayers;
  for (int i = 0; i < kOwners; ++i) owners.push_back(server.AddUser());
  for (int i = 0; i < kOwners; ++i) sayers.push_back(server.AddUser());
  for (int i = 0; i < kOwners; ++i) {
    // His first partner is the friend who says the lines.
    server.Write(std::to_string(owners[i].Id()), FullPrivateHistory(owners[i].Id(), sayers[i].Id()));
    server::FriendSaveData friends;
    friends.set_userid(owners[i].Id());
    for (int partner = 0; partner < kHistoryFriends; ++partner) friends.add_friendlist(sayers[i].Id() + partner);
    server.Write(std::to_string(owners[i].Id()), friends);
    server::FriendSaveData back;
    back.set_userid(sayers[i].Id());
    back.add_friendlist(owners[i].Id());
    server.Write(std::to_string(sayers[i].Id()), back);
  }
  std::vector<std::unique_ptr<Socket>> ownerChats, sayerChats;
  for (int i = 0; i < kOwners; ++i) {
    ownerChats.push_back(std::make_unique<Socket>(server, owners[i], "chat_address", fmt::format("127.3.1.{}", i + 1)));
    sayerChats.push_back(std::make_unique<Socket>(server, sayers[i], "chat_address", fmt::format("127.3.2.{}", i + 1)));
    // The first ask makes the history of the older server's record.
    ownerChats.back()->Ask(cmd::GetPrivateChatData, data::NullData());
  }
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  std::mutex mutex;
  std::vector<double> asks;
  std::atomic<int> refused = 0;
  {
    const MovingClock clock(server);
    game.TakeWaits();
    chat.TakeWaits();
    TakeServerTurns(server);
    const double threadBefore = server.Control("thread-time").AsDouble();
    const auto start = Clock::now(), end = start + kPhase;
    std::vector<GroupThread> threads;
    for (int i = 0; i < kOwners; ++i) {
      threads.emplace_back([&, i] {
        network::ChatMessageEvent line;
        line.set_channel(data::ChatChannelPrivateChat);
        line.set_type(data::ChatMessageTypeText);
        line.set_destuserid(owners[i].Id());
        for (auto next = start + i * kHistoryEvery / kOwners; next < end; next += kHistoryEvery) {
          std::this_thread::sleep_until(next);
          line.set_content(fmt::format("line {}", (next - start) / 1ms));
          refused += sayerChats[i]->Ask(cmd::ChatSendEvent, line) != 0;
          int code = 0;
          const double took =
              MillisecondsOf([&] { code = ownerChats[i]->Ask(cmd::GetPrivateChatData, data::NullData()); });
          refused += code != 0;
          const std::scoped_lock lock(mutex);
          asks.push_back(took);
        }
      });
    }
    JoinAll(threads);
    clock.ThrowIfFailed();
    const std::string prefix = "server_social_history";
    Report(prefix + "_asks", static_cast<double>(asks.size()));
    Report(prefix + "_refused", refused);
    Report(prefix + "_ask_p50_ms", Percentile(asks, 0.5));
    Report(prefix + "_ask_p99_ms", Percentile(asks, 0.99));
    // What the server's thread ran in each second, in the time that it ran, for the lines, the asks and the heartbeats.
    Report(prefix + "_thread_ms_per_s",
           (server.Control("thread-time").AsDouble() - threadBefore) / std::chrono::duration<double>(kPhase).count());
    ReportHonest(server, prefix, game, chat);
  }
}

/// Diamonds for as many renewals as the server answers.
Account RichVeteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 2000000000); }

/// A guild of 30 whose members but the president all read on chat, on sockets of their own.
struct ReadingGuild {
  explicit ReadingGuild(TestServer& server, int readers = kMembers) : president(server.AddUser(RichVeteran())) {
    const Account veteran = RichVeteran();
    founding.mutable_data()->set_name("Readers");
    founding.mutable_data()->set_language(102);
    founding.mutable_data()->set_icon(4);
    founding.mutable_data()->set_joinmatch(true);
    id = president.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data().id();
    for (int i = 0; i < readers; ++i) {
      users.push_back(server.AddUser(veteran));
      network::JoinGuildEvent joining;
      joining.set_guildid(id);
      users.back().Ask(cmd::JoinGuild, joining);
      members.push_back(
          std::make_unique<Socket>(server, users.back(), "chat_address", fmt::format("127.3.5.{}", i + 1)));
    }
  }
  /// The members read all that comes, as a client does, until the server cuts them off.
  void Read() {
    readers = GroupThread([this](const std::stop_token& stop) {
      std::vector<pollfd> ready;
      for (const auto& member : members) ready.push_back({.fd = member->Descriptor(), .events = POLLIN, .revents = 0});
      while (!stop.stop_requested()) {
        if (::poll(ready.data(), ready.size(), 10) <= 0) continue;
        for (size_t i = 0; i < ready.size(); ++i) {
          if (!(ready[i].revents & POLLIN)) continue;
          try {
            members[i]->Drain();
          } catch (const std::runtime_error&) {
            ++cut;
            ready[i].fd = -1;
          }
        }
      }
    });
  }
  /// Stops reading, and reports what each member was pushed.
  void Report(const std::string& prefix, double seconds) {
    readers.Stop();
    readers.Join();
    int64_t pushes = 0, bytes = 0;
    for (const auto& member : members) {
      pushes += member->Pushes();
      bytes += member->Bytes();
    }
    const auto readers = static_cast<double>(members.size());
    ::Report(prefix + "_pushes_per_member_per_s", static_cast<double>(pushes) / readers / seconds);
    ::Report(prefix + "_kb_per_member_per_s", static_cast<double>(bytes) / 1024 / readers / seconds);
    ::Report(prefix + "_members_mb_per_s", static_cast<double>(bytes) / (1 << 20) / seconds);
    ::Report(prefix + "_members_cut", cut);
  }

  TestUser president;
  network::CreateGuildEvent founding;
  std::string id;
  std::vector<TestUser> users;
  std::vector<std::unique_ptr<Socket>> members;
  int cut = 0;
  /// Last, so that it stops before the members go.
  GroupThread readers;
};

/// A guild's president who sends, as fast as he is answered, a notice of 1,000 bytes, another in its place, and a
/// refusal of all applications while none waits, to a guild of 29 members more who read on chat.
void GuildOfficer() {
  TestServer server;
  const TestUser honest = server.AddUser();
  ReadingGuild guild(server);
  Socket officer(server, guild.president, "game_address", "127.3.4.1");
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  guild.Read();
  int64_t sent = 0, refused = 0;
  {
    const MovingClock clock(server);
    game.TakeWaits();
    chat.TakeWaits();
    TakeServerTurns(server);
    network::UpdateGuildEvent edit;
    *edit.mutable_data() = guild.founding.data();
    network::RemoveGuildApplyEvent refuseAll;
    refuseAll.set_isdeleteall(true);
    const auto end = Clock::now() + kPhase;
    for (int64_t round = 0; Clock::now() < end; ++round) {
      edit.mutable_data()->set_announcement(std::string(kNoticeBytes, round % 2 == 0 ? 'a' : 'b'));
      refused += officer.Ask(cmd::UpdateGuildData, edit) != 0;
      refused += officer.Ask(cmd::DeleteApply, refuseAll) != 0;
      sent += 2;
    }
    const std::string prefix = "server_social_guild_officer";
    const double seconds = std::chrono::duration<double>(kPhase).count();
    Report(prefix + "_requests_per_s", static_cast<double>(sent) / seconds);
    Report(prefix + "_refused_share", static_cast<double>(refused) / static_cast<double>(std::max<int64_t>(sent, 1)));
    ReportHonest(server, prefix, game, chat);
    guild.Report(prefix, seconds);
  }
}

/// A guild of 20 whose president and two vice presidents, as fast as each is answered, change its notice and refuse
/// all applications, while 30 accounts apply again after each refusal, each on an address of his own, and 17 members
/// read on chat: what each member is pushed, whoever tells it.
void GuildTellers() {
  constexpr int kReaders = 17, kApplicants = 30;
  TestServer server;
  const TestUser honest = server.AddUser();
  ReadingGuild guild(server, kReaders + 2);
  std::vector<TestUser> vices(guild.users.begin(), guild.users.begin() + 2);
  for (const TestUser& vice : vices) {
    network::AppointGuildMemberEvent appointing;
    appointing.set_userid(vice.Id());
    appointing.set_position(config::PositionIdVicePresident);
    guild.president.Ask(cmd::AppointGuildMember, appointing);
  }
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = guild.founding.data();
  edit.mutable_data()->mutable_condition()->set_apply(true);
  guild.president.Ask(cmd::UpdateGuildData, edit);
  // The vice presidents read on their game sockets, so the readers are the others.
  guild.members.erase(guild.members.begin(), guild.members.begin() + 2);
  std::vector<std::unique_ptr<Socket>> officers, applicants;
  officers.push_back(std::make_unique<Socket>(server, guild.president, "game_address", "127.3.9.1"));
  for (size_t i = 0; i < vices.size(); ++i) {
    officers.push_back(std::make_unique<Socket>(server, vices[i], "game_address", fmt::format("127.3.9.{}", i + 2)));
  }
  for (int i = 0; i < kApplicants; ++i) {
    applicants.push_back(std::make_unique<Socket>(server, server.AddUser(RichVeteran()), "game_address",
                                                  fmt::format("127.3.10.{}", i + 1)));
  }
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  guild.Read();
  int64_t sent = 0, refused = 0;
  const std::string prefix = "server_social_guild_tellers";
  {
    const MovingClock clock(server);
    game.TakeWaits();
    chat.TakeWaits();
    TakeServerTurns(server);
    network::RemoveGuildApplyEvent refuseAll;
    refuseAll.set_isdeleteall(true);
    network::JoinGuildEvent joining;
    joining.set_guildid(guild.id);
    const auto end = Clock::now() + kPhase;
    for (int64_t round = 0; Clock::now() < end; ++round) {
      edit.mutable_data()->set_announcement(std::string(kNoticeBytes, round % 2 == 0 ? 'a' : 'b'));
      refused += officers[0]->Ask(cmd::UpdateGuildData, edit) != 0;
      refused += officers[1]->Ask(cmd::DeleteApply, refuseAll) != 0;
      for (const auto& applicant : applicants) refused += applicant->Ask(cmd::JoinGuild, joining) != 0;
      refused += officers[2]->Ask(cmd::DeleteApply, refuseAll) != 0;
      sent += 3 + kApplicants;
    }
    const double seconds = std::chrono::duration<double>(kPhase).count();
    Report(prefix + "_requests_per_s", static_cast<double>(sent) / seconds);
    Report(prefix + "_refused_share", static_cast<double>(refused) / static_cast<double>(std::max<int64_t>(sent, 1)));
    ReportHonest(server, prefix, game, chat);
    guild.Report(prefix, seconds);
  }
}

/// A member of such a guild who asks for reinforcements and renews his request for diamonds, as fast as he is
/// answered, while the others read on chat.
void Renewals() {
  TestServer server;
  const TestUser honest = server.AddUser();
  ReadingGuild guild(server);
  Socket asker(server, guild.users.front(), "game_address", "127.3.6.1");
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  guild.Read();
  int64_t sent = 0, refused = 0;
  const std::string prefix = "server_social_guild_renewals";
  {
    const MovingClock clock(server);
    game.TakeWaits();
    chat.TakeWaits();
    TakeServerTurns(server);
    network::GuildRequestHelpEvent request;
    request.set_content("Help!");
    request.set_diamond(1000);
    for (const auto end = Clock::now() + kPhase; Clock::now() < end; ++sent) {
      refused += asker.Ask(cmd::RequestGuildHelp, request) != 0;
    }
    const double seconds = std::chrono::duration<double>(kPhase).count();
    Report(prefix + "_requests_per_s", static_cast<double>(sent) / seconds);
    Report(prefix + "_refused_share", static_cast<double>(refused) / static_cast<double>(std::max<int64_t>(sent, 1)));
    ReportHonest(server, prefix, game, chat);
    guild.Report(prefix, seconds);
  }
}

/// Five members of a guild of 30, each with 50 friends and the guild's 100 lines of chat, who ask for every list that
/// the client asks at a tap or a sign-in, one after the other, as fast as each is answered: the friends, the guild, the
/// standing in it, its chat, the guild battle's season and schedule, the records, the mail, and a replay of either
/// kind.
void Lists() {
  constexpr int kAskers = 5, kFriends = 50, kLinesEach = 4;
  TestServer server;
  const TestUser honest = server.AddUser();
  ReadingGuild guild(server);
  for (int i = 0; i < kMembers; ++i) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelGuild);
    line.set_type(data::ChatMessageTypeText);
    for (int said = 0; said < kLinesEach; ++said) {
      line.set_content(fmt::format("line {} of {}", said, i));
      guild.members[i]->Ask(cmd::ChatSendEvent, line);
    }
  }
  std::vector<TestUser> others;
  for (int other = 0; other < kFriends; ++other) others.push_back(server.AddUser());
  std::vector<std::unique_ptr<Socket>> games, chats;
  for (int i = 0; i < kAskers; ++i) {
    const TestUser& asker = guild.users[i];
    server::FriendSaveData friends;
    friends.set_userid(asker.Id());
    for (const TestUser& other : others) friends.add_friendlist(other.Id());
    server.Write(std::to_string(asker.Id()), friends);
    games.push_back(std::make_unique<Socket>(server, asker, "game_address", fmt::format("127.3.7.{}", i + 1)));
    chats.push_back(std::make_unique<Socket>(server, asker, "chat_address", fmt::format("127.3.8.{}", i + 1)));
  }
  network::GetFightHistoryEvent replay;
  replay.set_historyid("1");
  const std::vector<std::pair<int, const Schema::Record*>> lists = {
      {cmd::GetFriendData, &data::NullData::default_instance()},
      {cmd::GetGuildData, &data::NullData::default_instance()},
      {cmd::GetUserGuildPrivateData, &data::NullData::default_instance()},
      {cmd::GuildActivityCmdGetDataEvent, &data::NullData::default_instance()},
      {cmd::GuildActivityCmdMatchScheduleEvent, &data::NullData::default_instance()},
      {cmd::ExhibitFightHistory, &data::NullData::default_instance()},
      {cmd::GetMailList, &data::NullData::default_instance()},
      {cmd::GetFightHistory, &replay},
      {cmd::GetFriendMatchHistory, &replay},
  };
  Heartbeats game(server, honest), chat(server, honest, "chat_address");
  std::atomic<int64_t> asked = 0, answered = 0;
  const std::string prefix = "server_social_lists";
  {
    const MovingClock clock(server);
    game.TakeWaits();
    chat.TakeWaits();
    TakeServerTurns(server);
    const double threadBefore = server.Control("thread-time").AsDouble();
    const auto end = Clock::now() + kPhase;
    std::vector<GroupThread> threads;
    for (int i = 0; i < kAskers; ++i) {
      threads.emplace_back([&, i] {
        while (Clock::now() < end) {
          for (const auto& [command, body] : lists)
            answered += games[i]->Ask(command, *body) != network::StatusRequestError;
          answered += chats[i]->Ask(cmd::GetGuildChat, data::NullData()) != network::StatusRequestError;
          asked += static_cast<int64_t>(lists.size()) + 1;
        }
      });
    }
    JoinAll(threads);
    clock.ThrowIfFailed();
    const double seconds = std::chrono::duration<double>(kPhase).count();
    Report(prefix + "_asks_per_s", static_cast<double>(asked) / seconds);
    // What got past the paces, for each asker each second.
    Report(prefix + "_answered_per_asker_per_s", static_cast<double>(answered) / kAskers / seconds);
    Report(prefix + "_thread_ms_per_s", (server.Control("thread-time").AsDouble() - threadBefore) / seconds);
    ReportHonest(server, prefix, game, chat);
  }
}

}  // namespace

void MeasureSocialCosts() {
  Histories();
  GuildOfficer();
  GuildTellers();
  Renewals();
  Lists();
}
