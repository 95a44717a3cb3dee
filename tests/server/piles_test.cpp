// What other players can pile onto one player, and how fast one may talk: hostile clients on real sockets, each beside
// an honest player whose heartbeats and logins must all be answered while the server spends no longer on one turn of
// a connection's frames than a turn may take. How long he waits is measured in `./dev bench server`.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "net/codec/msg_tool.h"
#include "platform/crypto.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Only a server that hangs takes this long.
constexpr auto kHanging = 10min;

/// A blocking socket to the server's machine, its delays off.
int Connect(const std::string& host, int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
  ::inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &to.sin_addr);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) throw std::runtime_error("cannot connect");
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return socket;
}

/// A player on the game or the chat socket, who speaks as the client does: he waits for each reply, and counts the
/// pushes that come meanwhile.
class Client {
 public:
  Client(TestServer& server, const std::string& service, int userId, const std::string& token) {
    const Json version = server.CallWeb("/api/v1/tool/check-version/");
    const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
    socket_ = Connect(address[0], std::stoi(address[1]));
    const auto signIn = [&](auto login, int command) {
      login.set_userid(userId);
      login.set_token(token);
      if (Ask(command, login) != 0) throw std::runtime_error("cannot sign in");
    };
    if (service == "chat_address") {
      signIn(network::ChatLoginEvent(), cmd::ChatLoginEvent);
    } else {
      signIn(network::TokenLoginEvent(), cmd::TokenLoginRequest);
    }
  }
  Client(TestServer& server, const std::string& service, const TestUser& user)
      : Client(server, service, user.Id(), user.Token()) {}
  Client(const Client&) = delete;
  ~Client() { ::close(socket_); }

  /// The reply's code; throws when the connection closes first.
  int Ask(int command, const Schema::Record& request = data::NullData(), std::string* body = nullptr) {
    const int flow = Send(command, request);
    for (;;) {
      for (MsgData& frame : Read(-1)) {
        if (frame.flow == flow) {
          if (body) *body = std::move(frame.data);
          return frame.responseCode;
        }
        Count(frame);
      }
    }
  }

  /// Sends without waiting; gives the flow of the reply.
  int Send(int command, const Schema::Record& request) {
    const int flow = nextFlow_ += 2;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), request.SerializeAsString());
    if (::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
      throw std::runtime_error("the socket closed");
    }
    return flow;
  }

  /// Reads for that long, or until the server closes the connection, and gives the codes of the replies that came,
  /// by flow.
  std::map<int, int> Listen(std::chrono::milliseconds time) {
    std::map<int, int> codes;
    for (const auto end = Clock::now() + time; Clock::now() < end && !closed_;) {
      std::vector<MsgData> frames;
      try {
        frames = Read(10);
      } catch (const std::runtime_error&) {
        closed_ = true;
      }
      for (const MsgData& frame : frames) {
        if (frame.flow != 0 && frame.cmd != cmd::ChatNotification && frame.cmd != cmd::PushGuildChangDataResponse) {
          codes[frame.flow] = frame.responseCode;
        } else {
          Count(frame);
        }
      }
    }
    return codes;
  }

  int Pushes(int command) const { return pushes_.contains(command) ? pushes_.at(command) : 0; }
  /// The texts of the lines pushed to it, in their order.
  const std::vector<std::string>& Lines() const { return lines_; }
  int Port() const { return LocalPortOf(socket_); }
  /// Whether `Listen` has found the connection closed.
  bool Closed() const { return closed_; }

 private:
  void Count(const MsgData& push) {
    ++pushes_[push.cmd];
    data::ChatBroadcastData line;
    if (push.cmd == cmd::ChatNotification && line.ParseFromString(push.data)) lines_.push_back(line.content());
  }

  std::vector<MsgData> Read(int timeoutMs) {
    pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return {};
    char bytes[65536];
    const ssize_t read = ::recv(socket_, bytes, sizeof bytes, 0);
    if (read <= 0) throw std::runtime_error("the socket closed");
    return codec_.Decode({bytes, static_cast<size_t>(read)});
  }

  int socket_ = -1;
  int nextFlow_ = 1;
  MsgTool codec_;
  std::map<int, int> pushes_;
  std::vector<std::string> lines_;
  bool closed_ = false;
};

/// One web request, on a connection of its own; gives the answer's body.
std::string Post(const std::string& address, const std::string& path, const std::string& body) {
  const auto colon = address.rfind(':');
  const std::string host = address.substr(address.find("//") + 2, colon - address.find("//") - 2);
  const int socket = Connect(host, std::stoi(address.substr(colon + 1)));
  const std::string request = Format(
      "POST {0} HTTP/1.1\r\nHost: {1}\r\nContent-Type: application/json\r\n"
      "Content-Length: {2}\r\nConnection: close\r\n\r\n{3}",
      path, host, body.size(), body);
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char bytes[4096];
  for (ssize_t read; (read = ::recv(socket, bytes, sizeof bytes, 0)) > 0;) answer.append(bytes, read);
  ::close(socket);
  return answer.substr(std::min(answer.size(), answer.find("\r\n\r\n") + 4));
}

/// A player beside the attack, on a thread of his own: he signs in on the web as a new device, then on both sockets,
/// sends a heartbeat on each every 50 ms and signs in on the web again every 500 ms, and counts what is refused.
class Honest {
 public:
  explicit Honest(TestServer& server) : address_(server.Address()) {
    const Json account = Login(0);
    userId_ = account["data"]["user_id"].AsInt();
    const std::string token = account["data"]["auth_token"].AsString();
    game_ = std::make_unique<Client>(server, "game_address", userId_, token);
    chat_ = std::make_unique<Client>(server, "chat_address", userId_, token);
    thread_ = std::thread([this] {
      for (int beat = 0; !stopping_; ++beat) {
        Note(game_->Ask(cmd::HeartRequest) == 0);
        Note(chat_->Ask(cmd::ChatHeartEvent) == 0);
        if (beat % 10 == 0) {
          Note(Login(userId_)["code"].AsInt() == 0);
          const std::scoped_lock lock(mutex_);
          ++logins_;
          changed_.notify_all();
        }
        std::this_thread::sleep_for(50ms);
      }
    });
  }
  Honest(const Honest&) = delete;
  ~Honest() {
    stopping_ = true;
    thread_.join();
  }

  /// Waits for his next web login, after which his heartbeats have been answered too, and gives how many of his
  /// requests were refused since the last call.
  int AwaitLogin() {
    std::unique_lock lock(mutex_);
    const int until = logins_ + 1;
    changed_.wait_for(lock, kHanging, [&] { return logins_ >= until; });
    return std::exchange(refused_, 0);
  }

 private:
  Json Login(int userId) const {
    const Json form = Json::Object{{"user_id", userId}, {"equipment_identity", "honest device"}, {"nickname", "Ann"}};
    return Json::Parse(Post(address_, "/api/v1/auth/login", form.Dump()));
  }

  void Note(bool answered) {
    const std::scoped_lock lock(mutex_);
    if (!answered) ++refused_;
  }

  std::string address_;
  int userId_ = 0;
  std::unique_ptr<Client> game_, chat_;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  int logins_ = 0, refused_ = 0;
};

/// The honest player's requests are answered beside the attack, and the server spent no longer on a turn than it may.
void ExpectUnhurt(TestServer& server, Honest& honest, const char* attack) {
  EXPECT_EQ(honest.AwaitLogin(), 0) << "the honest player was refused beside " << attack;
  const ServerTurns turns = TakeServerTurns(server);
  EXPECT_LT(turns.longestMs, kLongestTurnMs) << "the longest turn beside " << attack;
  EXPECT_LT(turns.longestChoreMs, kLongestTurnMs) << "the longest chore beside " << attack;
}

template <class Event>
Event To(int userId) {
  Event event;
  event.set_destuserid(userId);
  return event;
}

network::GetFriendDataResponse FriendData(Client& client) {
  std::string body;
  EXPECT_EQ(client.Ask(cmd::GetFriendData, data::NullData(), &body), 0);
  return Schema::Parse<network::GetFriendDataResponse>(body).value();
}

// 1. Friend and guild applications

TEST(Piles, NoMoreFriendApplicationsWaitForOnePlayerThanHisListTakes) {
  TestServer server({}, {"--applications-per-player", "20"}, TestServer::StoreChecks::kOff);
  const TestUser victim = server.AddUser();
  std::vector<TestUser> applicants, others;
  for (int i = 0; i < 5; ++i) others.push_back(server.AddUser());
  for (int i = 0; i < 25; ++i) applicants.push_back(server.AddUser(Account::PastTutorial().AtLevel(2)));
  // A first look at friends, before those that are counted.
  others[0].Ask<network::GetFriendDataResponse>(cmd::GetFriendData);
  Honest honest(server);
  TakeServerTurns(server);  // what the setting up cost
  Client victimOnGame(server, "game_address", victim);

  // Each applicant on a socket of his own, each past the count and again.
  std::vector<std::unique_ptr<Client>> sockets;
  for (const TestUser& applicant : applicants)
    sockets.push_back(std::make_unique<Client>(server, "game_address", applicant));
  for (size_t i = 0; i < sockets.size(); ++i) {
    const int code = sockets[i]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id()));
    EXPECT_EQ(code, i < 20 ? network::StatusSuccess : network::StatusFriendDestUserFriendsLimited) << i;
    // Asking again is refused as before, whether the list is full or not.
    EXPECT_EQ(sockets[i]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id())),
              i < 20 ? network::StatusFriendAlreadyInApplication : network::StatusFriendDestUserFriendsLimited);
    // Somebody else's list is his own.
    EXPECT_EQ(sockets[i]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(others[i % 5].Id())),
              network::StatusSuccess)
        << i;
  }
  const auto friends = FriendData(victimOnGame);
  ASSERT_EQ(friends.data().applicationlist_size(), 20);
  EXPECT_EQ(friends.data().applicationlist(0).player().userid(), static_cast<uint32_t>(applicants[0].Id()));
  EXPECT_FALSE(friends.data().applicationlist(19).player().nickname().empty());
  EXPECT_EQ(FriendData(*std::make_unique<Client>(server, "game_address", others[0])).data().applicationlist_size(), 5);

  // An answer makes room for one more, and only one.
  network::FriendApplicationEvent turnDown;
  turnDown.set_destuserid(applicants[3].Id());
  EXPECT_EQ(victimOnGame.Ask(cmd::RemoveApplication, turnDown), 0);
  EXPECT_EQ(sockets[20]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id())), 0);
  EXPECT_EQ(sockets[21]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id())),
            network::StatusFriendDestUserFriendsLimited);
  EXPECT_EQ(victimOnGame.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(applicants[0].Id())), 0);
  EXPECT_EQ(sockets[21]->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id())), 0);
  const auto after = FriendData(victimOnGame);
  EXPECT_EQ(after.data().applicationlist_size(), 20);
  ASSERT_EQ(after.data().friendlist_size(), 1);
  EXPECT_EQ(after.data().friendlist(0).userid(), static_cast<uint32_t>(applicants[0].Id()));
  ExpectUnhurt(server, honest, "friend applications");
}

/// Accounts made to fill a player's applications fill them again no sooner than a day after he has deleted or refused
/// them: each is refused as though nobody were there to add, and he never sees it, while a real player's application
/// reaches him.
TEST(Piles, AnApplicationDeletedOrRefusedComesBackFromItsAccountADayLaterAndARealOneReachesThePlayer) {
  constexpr auto kTurnedDown = 24h;
  TestServer server({}, {"--applications-per-player", "20"}, TestServer::StoreChecks::kOff);
  const TestUser victim = server.AddUser(), real = server.AddUser();
  std::vector<TestUser> fillers;
  for (int i = 0; i < 20; ++i) fillers.push_back(server.AddUser(Account::PastTutorial().AtLevel(2)));
  Client victimOnGame(server, "game_address", victim), realOnGame(server, "game_address", real);
  std::vector<std::unique_ptr<Client>> sockets;
  for (const TestUser& filler : fillers) sockets.push_back(std::make_unique<Client>(server, "game_address", filler));
  const auto fill = [&](int code) {
    for (auto& socket : sockets)
      EXPECT_EQ(socket->Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id())), code);
  };
  const auto applicants = [&] {
    std::vector<uint32_t> ids;
    const auto friends = FriendData(victimOnGame);
    for (const auto& item : friends.data().applicationlist()) ids.push_back(item.player().userid());
    return ids;
  };
  const auto apply = [&](Client& from) {
    return from.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id()));
  };
  fill(network::StatusSuccess);
  EXPECT_EQ(apply(realOnGame), network::StatusFriendDestUserFriendsLimited);
  network::FriendApplicationEvent deleteAll;
  deleteAll.set_deleteall(true);
  ASSERT_EQ(victimOnGame.Ask(cmd::RemoveApplication, deleteAll), 0);
  fill(network::StatusFriendDestUserNotExisted);
  EXPECT_TRUE(applicants().empty()) << "the deleted came back at once";
  const int pushed = victimOnGame.Pushes(cmd::ChatNotification);
  EXPECT_EQ(apply(realOnGame), 0);
  EXPECT_EQ(applicants(), std::vector<uint32_t>{static_cast<uint32_t>(real.Id())});

  // A refusal holds him off as long, and he is told so each time rather than wait for an answer.
  EXPECT_EQ(victimOnGame.Ask(cmd::RemoveApplication, To<network::FriendApplicationEvent>(real.Id())), 0);
  EXPECT_EQ(apply(realOnGame), network::StatusFriendDestUserNotExisted);
  EXPECT_EQ(apply(realOnGame), network::StatusFriendDestUserNotExisted) << "asked again";
  EXPECT_TRUE(applicants().empty());
  server.Advance(kTurnedDown - 1s);
  fill(network::StatusFriendDestUserNotExisted);
  EXPECT_EQ(apply(realOnGame), network::StatusFriendDestUserNotExisted);
  EXPECT_TRUE(applicants().empty()) << "at the bound";
  EXPECT_EQ(victimOnGame.Pushes(cmd::ChatNotification), pushed) << "told of nothing that he does not see";
  server.Advance(1s);
  EXPECT_EQ(apply(realOnGame), 0);
  EXPECT_EQ(applicants(), std::vector<uint32_t>{static_cast<uint32_t>(real.Id())}) << "past it";
  EXPECT_EQ(victimOnGame.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(real.Id())), 0);
  fill(network::StatusSuccess);
  EXPECT_EQ(applicants().size(), 20U);
}

/// Accounts that have never played, still at their first level as those made by the hundred are, fill no more than a
/// fifth of a player's applications: however many apply after he has deleted them all, a real player's reaches him.
TEST(Piles, AccountsThatNeverPlayedFillAFifthOfTheApplicationsAndARealOneReachesThePlayerAfterEachDeleteAll) {
  constexpr size_t kFresh = 100, kBatch = 50, kNewcomersPart = 10;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const Account played = Account::PastTutorial().AtLevel(2);
  const TestUser victim = server.AddUser(played);
  const TestUser real = server.AddUser(played), another = server.AddUser(played);
  std::vector<std::unique_ptr<Client>> reals;
  for (const TestUser& user : {real, another}) reals.push_back(std::make_unique<Client>(server, "game_address", user));
  // Signed up from eight addresses within the shipped limits, minute after minute.
  std::vector<std::unique_ptr<Client>> fresh;
  for (int device = 0; fresh.size() < kFresh; server.Advance(61s)) {
    for (int address = 2; address < 10 && fresh.size() < kFresh; ++address) {
      for (Json answer; fresh.size() < kFresh;) {
        answer = SignUpAnswerFrom(server, Format("127.0.0.{0}", address), Format("phone {0}", device++));
        if (answer["code"].AsInt() != 0) break;
        fresh.push_back(std::make_unique<Client>(server, "game_address", answer["data"]["user_id"].AsInt(),
                                                 answer["data"]["auth_token"].AsString()));
      }
    }
  }
  Client victimOnGame(server, "game_address", victim);
  const auto apply = [&](Client& from) {
    return from.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(victim.Id()));
  };
  const auto listed = [&] {
    std::vector<uint32_t> ids;
    const auto friends = FriendData(victimOnGame);
    for (const auto& item : friends.data().applicationlist()) ids.push_back(item.player().userid());
    return ids;
  };
  const auto batch = [&](size_t first) {
    std::vector<int> codes;
    for (size_t i = first; i < first + kBatch; ++i) codes.push_back(apply(*fresh[i]));
    return codes;
  };
  std::vector<int> part(kBatch, network::StatusFriendDestUserFriendsLimited);
  std::fill_n(part.begin(), kNewcomersPart, 0);
  network::FriendApplicationEvent deleteAll;
  deleteAll.set_deleteall(true);

  EXPECT_EQ(batch(0), part) << "a fifth of 50, and one past it";
  EXPECT_EQ(apply(*reals[0]), 0);
  EXPECT_EQ(listed().size(), kNewcomersPart + 1);
  ASSERT_EQ(victimOnGame.Ask(cmd::RemoveApplication, deleteAll), 0);
  EXPECT_EQ(batch(kBatch), part) << "the second batch, after a delete all";
  std::vector<int> turnedDown = part;
  std::fill_n(turnedDown.begin(), kNewcomersPart, network::StatusFriendDestUserNotExisted);
  EXPECT_EQ(batch(0), turnedDown) << "the first's ten refused and never seen, the rest still past the part";
  EXPECT_EQ(apply(*reals[1]), 0);
  const auto after = listed();
  ASSERT_EQ(after.size(), kNewcomersPart + 1);
  EXPECT_EQ(after.back(), static_cast<uint32_t>(another.Id())) << "the real one reached him";
}

/// A player who refused an application by mistake applies to its applicant himself, whose own applications he no
/// longer sees: the applicant sees his at once, and once they are friends the refusal is forgotten, so that after their
/// friendship has ended either one's application reaches the other.
TEST(Piles, APlayerWhoRefusedAnApplicationByMistakeBefriendsItsApplicantByApplyingHimself) {
  TestServer server;
  const TestUser refuser = server.AddUser(), applicant = server.AddUser();
  Client refuserOnGame(server, "game_address", refuser), applicantOnGame(server, "game_address", applicant);
  const auto applicants = [](Client& of) {
    std::vector<uint32_t> ids;
    const auto friends = FriendData(of);
    for (const auto& item : friends.data().applicationlist()) ids.push_back(item.player().userid());
    return ids;
  };
  const auto apply = [](Client& from, const TestUser& to) {
    return from.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(to.Id()));
  };
  ASSERT_EQ(apply(applicantOnGame, refuser), 0);
  ASSERT_EQ(refuserOnGame.Ask(cmd::RemoveApplication, To<network::FriendApplicationEvent>(applicant.Id())), 0);
  EXPECT_EQ(apply(applicantOnGame, refuser), network::StatusFriendDestUserNotExisted);
  EXPECT_TRUE(applicants(refuserOnGame).empty()) << "the refused applied again at once";

  EXPECT_EQ(apply(refuserOnGame, applicant), 0);
  EXPECT_EQ(applicants(applicantOnGame), std::vector<uint32_t>{static_cast<uint32_t>(refuser.Id())});
  ASSERT_EQ(applicantOnGame.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(refuser.Id())), 0);
  EXPECT_EQ(FriendData(refuserOnGame).data().friendlist_size(), 1);

  ASSERT_EQ(refuserOnGame.Ask(cmd::DeleteFriend, To<network::FriendDeleteEvent>(applicant.Id())), 0);
  EXPECT_EQ(apply(applicantOnGame, refuser), 0);
  EXPECT_EQ(applicants(refuserOnGame), std::vector<uint32_t>{static_cast<uint32_t>(applicant.Id())});
}

TEST(Piles, AHeapOfFriendApplicationsThatAnOlderServerTookIsCutToTheLatest) {
  // The cut of the log that the crowd leaves, a sync on a busy disk, is not what this times.
  TestServer server({}, {"--store-log-bytes", std::to_string(1 << 30)}, TestServer::StoreChecks::kOff);
  const TestUser victim = server.AddUser();
  server.Control("crowd", Json::Object{{"count", 1000}});
  // As a server without the limit kept them: 3,000 applications of a thousand players, the latest last.
  server::FriendSaveData heap;
  heap.set_userid(victim.Id());
  for (int i = 0; i < 3000; ++i) {
    auto& application = *heap.add_applicationlist();
    application.set_userid(victim.Id() + 2 + i % 1000);
    application.set_timestamp(i);
  }
  victim.Edit<server::FriendSaveData>([&](auto& record) { record = heap; });
  server.AddUser().Ask<network::GetFriendDataResponse>(cmd::GetFriendData);  // a first look, before those counted
  Honest honest(server);
  TakeServerTurns(server);  // what the setting up cost
  Client victimOnGame(server, "game_address", victim);
  for (int i = 0; i < 5; ++i) {
    const auto friends = FriendData(victimOnGame);
    ASSERT_EQ(friends.data().applicationlist_size(), 50);
    EXPECT_EQ(friends.data().applicationlist(49).timestamp(), 2999);
    EXPECT_FALSE(friends.data().applicationlist(0).player().nickname().empty());
  }
  EXPECT_EQ(victim.Read<server::FriendSaveData>().applicationlist_size(), 50) << "the cut was not kept";
  ExpectUnhurt(server, honest, "the friend data of a heap of applications");
}

network::GuildDataResponse Found(const TestUser& president, bool byApplication) {
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name("Acorns");
  founding.mutable_data()->set_language(102);
  founding.mutable_data()->set_icon(4);
  founding.mutable_data()->mutable_condition()->set_apply(byApplication);
  return president.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding);
}

TEST(Piles, NoMoreApplicationsWaitForAGuildThanItCanTakeAndAskingAgainTellsNobody) {
  TestServer server({}, {"--applications-per-guild", "12"}, TestServer::StoreChecks::kOff);
  const Account veteran = Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 1000);
  const TestUser president = server.AddUser(veteran), member = server.AddUser(veteran);
  const std::string guildId = Found(president, false).data().id();
  network::JoinGuildEvent join;
  join.set_guildid(guildId);
  member.Ask<network::JoinGuildResponse>(cmd::JoinGuild, join);
  network::UpdateGuildEvent update;
  update.mutable_data()->set_language(102);
  update.mutable_data()->set_icon(4);
  update.mutable_data()->mutable_condition()->set_apply(true);
  president.Ask(cmd::UpdateGuildData, update);

  Honest honest(server);
  TakeServerTurns(server);  // what the setting up cost
  Client presidentOnChat(server, "chat_address", president), memberOnChat(server, "chat_address", member);
  std::vector<std::unique_ptr<Client>> applicants;
  for (int i = 0; i < 15; ++i) {
    applicants.push_back(std::make_unique<Client>(server, "game_address", server.AddUser(veteran)));
  }
  for (size_t i = 0; i < applicants.size(); ++i) {
    std::string body;
    for (int time = 0; time < 3; ++time) {
      const int code = applicants[i]->Ask(cmd::JoinGuild, join, &body);
      EXPECT_EQ(code, i < 12 ? network::StatusSuccess : network::StatusGuildOverMaxMemberCount) << i;
      if (code == 0) {
        EXPECT_EQ(Schema::Parse<network::JoinGuildResponse>(body)->typ(), network::JoinGuildResTypeApplySuccess);
      }
    }
  }
  // Each application once to each member; none for asking again, nor for what was refused. The pushes were sent
  // before the applicants were answered, so they come before the answer to a heartbeat.
  ASSERT_EQ(presidentOnChat.Ask(cmd::ChatHeartEvent), 0);
  ASSERT_EQ(memberOnChat.Ask(cmd::ChatHeartEvent), 0);
  EXPECT_EQ(presidentOnChat.Pushes(cmd::PushGuildChangDataResponse), 12);
  EXPECT_EQ(memberOnChat.Pushes(cmd::PushGuildChangDataResponse), 12);

  Client presidentOnGame(server, "game_address", president);
  std::string body;
  ASSERT_EQ(presidentOnGame.Ask(cmd::GetGuildData, data::NullData(), &body), 0);
  const auto guild = Schema::Parse<network::GuildDataResponse>(body).value();
  ASSERT_EQ(guild.data().applylist().list_size(), 12);
  EXPECT_FALSE(guild.data().applylist().list(11).nickname().empty());
  ASSERT_EQ(guild.data().playerlist().list_size(), 2);
  EXPECT_EQ(guild.data().playerlist().list(1).playerdata().guildname(), "Acorns");

  // An answer makes room for one more.
  network::RemoveGuildApplyEvent turnDown;
  turnDown.set_userid(guild.data().applylist().list(0).userid());
  ASSERT_EQ(presidentOnGame.Ask(cmd::DeleteApply, turnDown), 0);
  EXPECT_EQ(applicants[12]->Ask(cmd::JoinGuild, join), 0);
  EXPECT_EQ(applicants[13]->Ask(cmd::JoinGuild, join), network::StatusGuildOverMaxMemberCount);
  ExpectUnhurt(server, honest, "guild applications");
}

/// Accounts made by the hundred cannot refill a guild's applications as they refill a player's friend applications: a
/// guild takes applications of players who have played up to its members' lowest level.
TEST(Piles, AGuildTakesNoApplicationOfAnAccountThatHasNeverPlayed) {
  constexpr int kLowestLevel = 10;
  TestServer server;
  const TestUser president = server.AddUser(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 1000));
  network::JoinGuildEvent join;
  join.set_guildid(Found(president, true).data().id());
  const Json fresh = SignUpAnswerFrom(server, "127.0.0.2", "phone");
  ASSERT_EQ(fresh["code"].AsInt(), 0);
  Client newcomer(server, "game_address", fresh["data"]["user_id"].AsInt(), fresh["data"]["auth_token"].AsString());
  EXPECT_EQ(newcomer.Ask(cmd::JoinGuild, join), network::StatusGuildUserLevelError);
  Client below(server, "game_address", server.AddUser(Account::PastTutorial().AtLevel(kLowestLevel - 1)));
  EXPECT_EQ(below.Ask(cmd::JoinGuild, join), network::StatusGuildUserLevelError);
  Client at(server, "game_address", server.AddUser(Account::PastTutorial().AtLevel(kLowestLevel)));
  std::string body;
  ASSERT_EQ(at.Ask(cmd::JoinGuild, join, &body), 0);
  EXPECT_EQ(Schema::Parse<network::JoinGuildResponse>(body)->typ(), network::JoinGuildResTypeApplySuccess);
}

// 2. Private lines into a full history, and the store's log

network::ChatMessageEvent Line(data::ChatChannel channel, std::string text, int to = 0, int64_t time = 1000) {
  network::ChatMessageEvent event;
  event.set_channel(channel);
  event.set_type(data::ChatMessageTypeText);
  event.set_content(std::move(text));
  event.set_destuserid(to);
  event.set_timestamp(time);
  return event;
}

std::uintmax_t LogBytes(TestServer& server) {
  std::error_code missing;
  const std::uintmax_t bytes = std::filesystem::file_size(server.DataFolder() / "world.db-wal", missing);
  return missing ? 0 : bytes;
}

TEST(Piles, APrivateLineIntoAFullHistoryAddsALineAndTheLogStaysSmall) {
  constexpr std::uintmax_t kMostLogBytes = 2 << 20;
  TestServer server({}, {"--store-log-bytes", std::to_string(kMostLogBytes)}, TestServer::StoreChecks::kOff);
  const TestUser victim = server.AddUser();
  std::vector<TestUser> senders;
  for (int i = 0; i < 8; ++i) senders.push_back(server.AddUser());
  victim.Edit<server::PrivateChatSaveData>([&](auto& record) { record = FullPrivateHistory(victim.Id(), 2000000); });
  for (const TestUser& sender : senders) {
    sender.Edit<server::PrivateChatSaveData>([&](auto& record) { record = FullPrivateHistory(sender.Id(), 3000000); });
    Befriend(sender, victim);
  }
  Client victimOnChat(server, "chat_address", victim);
  std::vector<std::unique_ptr<Client>> sockets;
  for (const TestUser& sender : senders) sockets.push_back(std::make_unique<Client>(server, "chat_address", sender));
  // The record of each becomes lines of their own once.
  ASSERT_EQ(victimOnChat.Ask(cmd::GetPrivateChatData), 0);
  for (auto& socket : sockets) ASSERT_EQ(socket->Ask(cmd::GetPrivateChatData), 0);
  Honest honest(server);
  TakeServerTurns(server);  // what the setting up cost

  // Eight senders at once, each as fast as the pace lets him, for some seconds of the server's clock.
  for (int round = 0; round < 8; ++round) {
    std::vector<int> flows;
    for (size_t i = 0; i < sockets.size(); ++i) {
      for (int line = 0; line < 10; ++line) {
        const int64_t time = 1'000'000 + round * 100 + line;
        flows.push_back(sockets[i]->Send(
            cmd::ChatSendEvent,
            Line(data::ChatChannelPrivateChat, Format("line {0} of round {1}", line, round), victim.Id(), time)));
      }
    }
    std::vector<std::map<int, int>> codes(sockets.size());
    for (const auto start = Clock::now(); Clock::now() - start < kHanging;) {
      size_t answered = 0;
      for (size_t i = 0; i < sockets.size(); ++i) {
        codes[i].merge(sockets[i]->Listen(5ms));
        answered += codes[i].size();
      }
      if (answered == flows.size()) break;
    }
    for (size_t i = 0; i < sockets.size(); ++i) {
      for (int line = 0; line < 10; ++line) {
        const auto code = codes[i].find(flows[i * 10 + line]);
        EXPECT_TRUE(code != codes[i].end() && code->second == 0) << "sender " << i << ", round " << round;
      }
    }
    server.Advance(10s);
  }
  ExpectUnhurt(server, honest, "private lines into a full history");

  // Both sides keep the latest hundred conversations, each of its latest hundred lines, and are shown those with
  // their friends, as the client shows no other: the others came of the histories of a server before this one.
  std::string body;
  ASSERT_EQ(victimOnChat.Ask(cmd::GetPrivateChatData, data::NullData(), &body), 0);
  const auto history = Schema::Parse<network::GetPrivateChatDataResponse>(body).value();
  ASSERT_EQ(history.data().list_size(), static_cast<int>(senders.size()));
  int newest = 0;
  for (const data::PrivateChatItem& conversation : history.data().list()) {
    EXPECT_LE(conversation.chat_size(), 100);
    for (const uint32_t sender : {senders.front().Id(), senders.back().Id()}) {
      if (conversation.userid() != sender) continue;
      ++newest;
      ASSERT_EQ(conversation.chat_size(), 80);
      EXPECT_EQ(conversation.chat(79).messages(), "line 9 of round 7");
      EXPECT_FALSE(conversation.chat(79).request());
    }
  }
  EXPECT_EQ(newest, 2);
  ASSERT_EQ(Client(server, "chat_address", senders[0]).Ask(cmd::GetPrivateChatData, data::NullData(), &body), 0);
  const auto own = Schema::Parse<network::GetPrivateChatDataResponse>(body).value();
  ASSERT_EQ(own.data().list_size(), 1);
  EXPECT_EQ(own.data().list(0).userid(), static_cast<uint32_t>(victim.Id()));
  EXPECT_TRUE(own.data().list(0).chat(0).request());
  EXPECT_EQ(victim.Read<server::PrivateChatSaveData>().ByteSizeLong(), 0u) << "the whole history is still one record";

  // The log is written back as it goes, and cut once it has grown past its limit, as by many new accounts.
  for (int i = 0; i < 3; ++i) server.Control("crowd", Json::Object{{"count", 1000}});
  const auto start = Clock::now();
  while (LogBytes(server) > kMostLogBytes && Clock::now() - start < kHanging) std::this_thread::sleep_for(50ms);
  EXPECT_LE(LogBytes(server), kMostLogBytes);
  // Some 200 MB of log went a piece at a time, each cut between the turns.
  EXPECT_LT(TakeServerTurns(server).longestChoreMs, kLongestTurnMs) << "a cut of the log";
}

// 3. The pace of chat

struct Pace {
  data::ChatChannel channel;
  std::chrono::milliseconds pace;  ///< The client's cooling, or a private line's pace.
};

TEST(Piles, EachChannelOfChatTakesABurstThenKeepsItsPace) {
  TestServer server({}, {"--chat-burst", "4", "--private-lines-per-minute", "30"});
  const Account veteran = Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 1000);
  const TestUser ann = server.AddUser(veteran), bob = server.AddUser(veteran);
  Befriend(ann, bob);
  Found(ann, false);
  Client annOnChat(server, "chat_address", ann), annOnGame(server, "game_address", ann);
  const Pace paces[] = {
      {data::ChatChannelWorld, 10s},      {data::ChatChannelCountry, 10s},       {data::ChatChannelGuild, 2s},
      {data::ChatChannelPrivateChat, 2s}, {data::ChatChannelGuildRecruit, 600s},
  };
  const auto say = [&](data::ChatChannel channel) {
    if (channel == data::ChatChannelGuildRecruit) return annOnGame.Ask(cmd::GuildRecruitEvent);
    return annOnChat.Ask(cmd::ChatSendEvent, Line(channel, "hello", bob.Id()));
  };
  for (const Pace& pace : paces) {
    for (int line = 0; line < 4; ++line) EXPECT_EQ(say(pace.channel), 0) << pace.channel << ", line " << line;
    for (int line = 0; line < 3; ++line) EXPECT_EQ(say(pace.channel), network::StatusRequestError) << pace.channel;
    // Another player, and the other channels, are not held back.
    EXPECT_EQ(bob.Try(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "hi", ann.Id())), 0);
    EXPECT_EQ(say(pace.channel == data::ChatChannelPrivateChat ? data::ChatChannelWorld : data::ChatChannelPrivateChat),
              0);
    server.Advance(pace.pace - 100ms);
    EXPECT_EQ(say(pace.channel), network::StatusRequestError) << pace.channel;
    server.Advance(100ms);
    EXPECT_EQ(say(pace.channel), 0) << pace.channel;
    EXPECT_EQ(say(pace.channel), network::StatusRequestError) << pace.channel;
    // One who keeps the pace is never refused.
    for (int line = 0; line < 10; ++line) {
      server.Advance(pace.pace);
      EXPECT_EQ(say(pace.channel), 0) << pace.channel;
    }
    server.Advance(pace.pace * 4);
  }
}

TEST(Piles, AWorldLineCostsNoMoreWithManyReadersAndReachesEachOnceOverHisSignIns) {
  TestServer server;
  const TestUser ann = server.AddUser();
  std::vector<TestUser> users;
  std::vector<std::unique_ptr<Client>> readers;
  std::vector<int> expected;  ///< Of each reader, the lines pushed to him since he signed in.
  const auto addReaders = [&](int count) {
    for (int i = 0; i < count; ++i) {
      users.push_back(server.AddUser());
      readers.push_back(std::make_unique<Client>(server, "chat_address", users.back()));
      expected.push_back(readers.back()->Pushes(cmd::ChatNotification));
    }
  };
  /// The rows of the store that a line reads or writes, as ann sends it.
  const auto rowsOfALine = [&](const std::string& text) {
    const int64_t before = server.Control("rows-read").AsInt64();
    ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, text));
    for (int& count : expected) ++count;
    return server.Control("rows-read").AsInt64() - before;
  };
  addReaders(5);
  rowsOfALine("hello");  // what the world makes at its first line
  const int64_t few = rowsOfALine("anyone here?");
  addReaders(45);
  const int64_t many = rowsOfALine("so many of you");
  // Each reader is shown the line as it comes, which his number of lines seen counts as he leaves.
  EXPECT_LE(many, few + 5) << "a line read " << few << " rows with 5 readers";
  for (size_t i = 0; i < readers.size(); ++i) {
    ASSERT_EQ(readers[i]->Ask(cmd::ChatHeartEvent), 0);
    EXPECT_EQ(readers[i]->Pushes(cmd::ChatNotification), expected[i]) << "reader " << i;
  }

  // One who leaves is shown, when he comes back, what was said meanwhile and nothing that he was shown before.
  const int port = readers[0]->Port();
  readers[0].reset();
  const auto deadline = Clock::now() + kHanging;
  while (ServerConnections(server).contains(port) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
  rowsOfALine("where did he go");
  rowsOfALine("he will be back");
  EXPECT_EQ(Client(server, "chat_address", users[0]).Pushes(cmd::ChatNotification), 2);
  ASSERT_EQ(readers[1]->Ask(cmd::ChatHeartEvent), 0);
  EXPECT_EQ(readers[1]->Pushes(cmd::ChatNotification), expected[1]);
  // He has been shown them now, and a sign-in after shows him nothing again.
  EXPECT_EQ(Client(server, "chat_address", users[0]).Pushes(cmd::ChatNotification), 0);
}

TEST(Piles, WorldLinesThatAnOlderServerKeptAllInOneAreShownInTheirPlaceAndGoAsNewOnesCome) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(), cid = server.AddUser();
  // As a server before this one kept them, a line far too long among them.
  Json::Array old;
  for (const std::string& text : {std::string("first of old"), std::string(200'000, 'x'), std::string("last of old")}) {
    data::ChatBroadcastData line;
    line.set_channel(data::ChatChannelWorld);
    line.set_content(text);
    old.emplace_back(Crypto::ToBase64(line.SerializeAsString()));
  }
  server.Control("write-note", Json::Object{{"kind", "world chat"}, {"key", ""}, {"value", Json(old)}});
  const Client bobs(server, "chat_address", bob);
  ASSERT_GE(bobs.Lines().size(), 2u);
  EXPECT_EQ(bobs.Lines().end()[-2], "first of old");
  EXPECT_EQ(bobs.Lines().back(), "last of old");

  // The kept lines are the latest 30, whatever their places.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(ann.Try(cmd::ChatSendEvent, Line(data::ChatChannelWorld, Format("new {0}", i))), 0);
    server.Advance(10s);
  }
  const Client cids(server, "chat_address", cid);
  ASSERT_EQ(cids.Lines().size(), 30u);
  EXPECT_EQ(cids.Lines().front(), "new 10");
  EXPECT_EQ(cids.Lines().back(), "new 39");
}

TEST(Piles, AWorldFloodReachesNobodyBeyondItsBurstAndIsCutOff) {
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser flooder = server.AddUser();
  std::vector<std::unique_ptr<Client>> readers;
  // Each is online, on the game socket, and reads the pushes on the chat socket.
  std::vector<std::unique_ptr<Client>> games;
  for (int i = 0; i < 30; ++i) {
    const TestUser reader = server.AddUser();
    games.push_back(std::make_unique<Client>(server, "game_address", reader));
    readers.push_back(std::make_unique<Client>(server, "chat_address", reader));
  }
  Honest honest(server);
  TakeServerTurns(server);  // what the setting up cost
  std::vector<int> before;
  for (auto& reader : readers) before.push_back(reader->Pushes(cmd::ChatNotification));
  // As fast as the socket takes them, until the server cuts it off.
  std::map<int, int> codes;
  Client socket(server, "chat_address", flooder);
  try {
    for (int sent = 0; sent < 100'000 && !socket.Closed(); ++sent) {
      socket.Send(cmd::ChatSendEvent, Line(data::ChatChannelWorld, Format("buy gems {0}", sent)));
      if (sent % 100 == 99) codes.merge(socket.Listen(5ms));
    }
  } catch (const std::runtime_error&) {  // the send found it closed
  }
  codes.merge(socket.Listen(kHanging));
  ExpectUnhurt(server, honest, "a flood of world lines");
  EXPECT_TRUE(socket.Closed());
  // What the server had not read when it cut the connection off resets it, and takes the last replies along.
  EXPECT_LE(std::ranges::count_if(codes, [](const auto& code) { return code.second == 0; }), 10);
  EXPECT_TRUE(std::ranges::all_of(codes, [](const auto& code) { return code.second == 0 || code.second == 5; }));
  // What was pushed to a reader before the flooder was cut off comes before the answer to his heartbeat.
  for (size_t i = 0; i < readers.size(); ++i) {
    ASSERT_EQ(readers[i]->Ask(cmd::ChatHeartEvent), 0);
    EXPECT_EQ(readers[i]->Pushes(cmd::ChatNotification) - before[i], 10);
  }
  // The pace remembers him when he comes back, and a player who keeps it is let be.
  Client again(server, "chat_address", flooder);
  EXPECT_EQ(again.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "buy gems")), network::StatusRequestError);
  server.Advance(10s);
  EXPECT_EQ(again.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, "sorry")), 0);
}

}  // namespace
