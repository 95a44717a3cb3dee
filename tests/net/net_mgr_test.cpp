// The connection manager against the real server.

#include "net/net_mgr.h"

#include <gmock/gmock.h>

#include "base/debug.h"
#include "base/strings.h"
#include "engine/scene/time.h"
#include "net/socket_base.h"
#include "platform/folders.h"
#include "support/player.h"
#include "support/server/test_server.h"
#include "support/temp_data_folder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A base class and not a member of the fixture, since bases are built in order and Player's
// constructor already needs the server.
struct Running {
  std::shared_ptr<TestServer> server = std::make_shared<TestServer>();
};

class NetMgrTest : public testing::Test, TempDataFolder, public Running, public Player {
 protected:
  NetMgrTest() : Player(server) {
    net.Init(NetMgr::Name_GameNetMgr, cmd::HeartRequest);
    net.Event_OnDisconnected.Add([this](DisconnectionType type, const std::string& reason, int code) {
      losses.push_back(Format("{0}|{1}|{2}", type, reason, code));
    });
    net.Event_AllLocallyCachedMessagesReceivedReply.Add([this] { ++resends; });
  }

  // Moves time on by a frame and then lets the manager handle what has arrived; its events and
  // callbacks reach the test this way.
  void Pump(Seconds frame = kFrame, int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      Skip(frame);
      net.Update();
    }
  }

  // Asks the server where to connect, as its port is not fixed. The answer has the form host:port.
  void Connect(const std::string& service = "game_address") {
    const Json version = server->CallWeb("/api/v1/tool/check-version/");
    const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
    net.StartConnect(address[0], std::stoi(address[1]));
  }

  // The game and chat logins are different message types with the same two fields, hence the
  // template.
  template <class Login>
  void SendLogin(int command) {
    Login login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    net.Send(command, login);
  }

  // Logs in, then asks for the server's save index before resending cached changes, because their
  // flow numbers must continue from that index. The sends follow Connect directly, without waiting
  // for the connection to stand. Changes cached earlier survive ClearAllMessage(false), which the
  // test of unanswered changes relies on.
  void SignIn() {
    net.ClearAllMessage(false);
    Connect();
    SendLogin<network::TokenLoginEvent>(cmd::TokenLoginRequest);
    net.Send(cmd::GetSaveIndex, OnReply<network::GetSaveIndexResponse>([this](const auto& reply) {
               net.InitCache(user.Id(), reply.saveindex(), true);
               net.SendAllCacheMessage();
             }));
    Pump();
  }

  // CacheSend, unlike Send, keeps the change in an outbox file until it is answered.
  void AddGold(int count, ServerCallback callback = {}) {
    network::UpdateMaterialEvent event;
    event.mutable_updatematerial()->set_variable(data::VariableMoney);
    event.mutable_updatematerial()->set_count(count);
    net.CacheSend(cmd::UpdateMaterial, event, std::move(callback));
  }

  // Read from the server's saved game, so it tells what was applied there and not what the client
  // believes.
  int Gold() const { return user.Saved().game().currencymaterial().money(); }
  size_t OutboxSize() const { return Files::ListTree(Folders::Data(), "Sended_*.dat").size(); }

  // Starting from zero gold, Gold() is the plain sum of the changes applied.
  TestUser user = server->AddUser(Account::New().With(data::VariableMoney, 0));
  NetMgr net;
  std::vector<std::string> losses;
  int resends = 0;
};

TEST_F(NetMgrTest, SignsInAndGetsTypedRepliesWithoutLoggingTheToken) {
  std::string log;
  const int sink = Debug::AddSink([&](Debug::Severity, std::string_view line) { log += line; });
  // Without a connection nothing is sent and no flow number is given out.
  EXPECT_EQ(net.Send(cmd::GetGameInfo), NetMgr::kNotSent);
  SignIn();
  std::string nickname;
  int64_t time = 0;
  EXPECT_EQ(
      net.Send(cmd::GetGameInfo, OnReply<SavedGame>([&](const auto& game) { nickname = game.base().nickname(); })), 5);
  net.Send(cmd::GetTimeRequest, OnReply<network::ServerTimeResponse>([&](const auto& now) { time = now.timestamp(); }));
  const int64_t askedAt = server->UnixMs();
  // Despite its name it returns true here, while two requests still await their replies.
  EXPECT_TRUE(net.HaveNoReplaiedMessage());
  Pump(kFrame, 1);
  Debug::RemoveSink(sink);

  EXPECT_EQ(nickname, "Tester");
  EXPECT_EQ(time, askedAt);
  // The first condition proves that the login was logged at all; without it an empty log would
  // pass.
  EXPECT_THAT(log, AllOf(HasSubstr("token登录"), Not(HasSubstr(user.Token()))));
}

TEST_F(NetMgrTest, UnansweredChangesAreAppliedExactlyOnce) {
  SignIn();
  // The first change is applied but its reply is held back, and the next two are not handled at
  // all. The client cannot tell these cases apart and must resend all three.
  server->Withhold(cmd::UpdateMaterial);
  server->Ignore(cmd::UpdateMaterial, 2);
  // Each amount has its own decimal digit, so the sum shows which changes were applied and how
  // often.
  for (const int count : {1, 10, 100}) AddGold(count);
  Pump();
  EXPECT_EQ(Gold(), 1);
  EXPECT_EQ(OutboxSize(), 3);

  server->Restart();
  Pump();
  // Made after the connection was lost, this change is refused and flagged, not cached; 1000 never
  // shows up in the sum.
  AddGold(1000);
  EXPECT_TRUE(net.HasDroppedChange());
  SignIn();
  // The resent changes are answered in their own time on a busy machine.
  while (OutboxSize() > 0) Pump(kFrame, 1);
  // 1 + 10 + 100. A second application of the resent first change would give 112.
  EXPECT_EQ(Gold(), 111);
  EXPECT_EQ(OutboxSize(), 0);
  // One for each SignIn, the first of which had an empty outbox.
  EXPECT_EQ(resends, 2);
  // Three changes with flow numbers 2, 4 and 6.
  EXPECT_EQ(user.Saved().game().saveindex(), 6);
}

TEST_F(NetMgrTest, TheServerSkipsAnOldFlowAndRefusesAGap) {
  SignIn();
  AddGold(1, OnReply([this] { net.ClearAllMessage(true); }));
  Pump();
  // Going back to index 0 gives the next change flow 2 again, which the server has already
  // applied. It skips the change without an error, so the 10 is not added.
  net.InitCache(user.Id(), 0, false);
  AddGold(10);
  Pump();
  EXPECT_THAT(losses, ElementsAre());

  ExpectError("StatusSaveIndexError");
  // Index 4 makes the next flow 6 while the server stands at 2 and expects 4. A gap means a lost
  // change, so it refuses and the connection closes.
  net.InitCache(user.Id(), 4, false);
  AddGold(100);
  Pump();
  EXPECT_EQ(Gold(), 1);
  EXPECT_THAT(losses, ElementsAre("ServerReplyError|StatusSaveIndexError\nsaveIndex error|16"));
}

TEST_F(NetMgrTest, ARefusalClosesTheConnectionUnlessItIsTolerated) {
  SignIn();
  std::string heard;
  const ServerCallback handler = OnReply([&] {
                                   heard += "ok ";
                                 }).Tolerate({network::StatusNoData}, [&](int) {
                                     heard += "tolerated ";
                                   }).OnError([&](int code) { heard += std::to_string(code); });
  server->Reject(cmd::GetTimeRequest, network::StatusNoData);
  server->Reject(cmd::GetTimeRequest, network::StatusRepeatLogin);
  ExpectError("StatusRepeatLogin");
  // Three requests meet two refusals. The first is tolerated, the second reaches OnError and
  // closes the connection, and so the third is never answered and no "ok" is heard.
  for (int i = 0; i < 3; ++i) net.Send(cmd::GetTimeRequest, handler);
  Pump();
  EXPECT_EQ(heard, "tolerated 13");
  EXPECT_THAT(losses, ElementsAre("ServerReplyError|StatusRepeatLogin\n重复登陆|13"));

  // The byte ff is the start of an unfinished number in protobuf, so parsing fails and the
  // callback is not run.
  EXPECT_FALSE(OnReply<SavedGame>([](const auto&) { FAIL(); })({.receivedData = "\xff"}).success);
}

TEST_F(NetMgrTest, HeartbeatsKeepItUpUntilTheServerIsSilentForNinetySeconds) {
  SignIn();
  // With game time stopped, the heartbeats still have to go out: they must not depend on the time
  // scale.
  Time::SetScale(0);
  Pump(5s, 120);
  net.SendHeartbeat();
  Pump();
  // 120 frames of 5 seconds make 600 seconds online.
  EXPECT_NEAR(user.Saved().game().extend().cumulativeonlinetime(), 600, 1);

  server->Ignore(TestServer::kEveryCommand, TestServer::kAlways);
  // 17 frames are 85 seconds of silence, still below the limit; two more make 95.
  Pump(5s, 17);
  EXPECT_TRUE(net.IsConnected());
  Pump(5s, 2);
  EXPECT_THAT(losses, ElementsAre("HeartbeatStopped|心跳停止|-5"));
  // The scale is shared by the whole program and would stay at 0 for the next test.
  Time::SetScale(1);
}

TEST_F(NetMgrTest, EachPushOfAFrameKeepsItsOwnData) {
  std::string heard;
  using Notice = network::EmergencyAnnouncementResponse;
  net.RegisterServerPushMessage(cmd::EmergencyAnnouncementResponse,
                                OnReply<Notice>([&](const Notice& push) { heard += push.announcement().content(); }));
  // A second registration for the same command does not replace the first; if it did, this one
  // would fail the test.
  net.RegisterServerPushMessage(cmd::EmergencyAnnouncementResponse, OnReply([] { FAIL(); }));
  // The chat login brings the world channel's recent lines, which this test does not read.
  net.RegisterServerPushMessage(cmd::ChatNotification, OnReply([] {}));
  Connect("chat_address");
  SendLogin<network::ChatLoginEvent>(cmd::ChatLoginEvent);
  Pump();
  // Both pushes are sent before a single frame is pumped, so they are handled in the same Update.
  // Sharing one buffer would give "bb".
  for (const char* text : {"a", "b"}) {
    Notice notice;
    notice.mutable_announcement()->set_content(text);
    user.Push(cmd::EmergencyAnnouncementResponse, notice);
  }
  Pump(kFrame, 1);
  EXPECT_EQ(heard, "ab");
}

TEST_F(NetMgrTest, EveryWayOfLosingTheSocketIsReportedOnceAndLater) {
  ExpectError("解析出错");
  net.StartConnect("", 1);
  net.StartConnect("127.0.0.1", 1);
  // Both failures are already certain, but they are reported from a later Update and not from
  // inside StartConnect. The Pump in SignIn brings them out.
  EXPECT_THAT(losses, ElementsAre());
  SignIn();
  server->DropGameSocket();
  Pump();
  // A close asked for by the game adds no entry to the losses.
  net.CloseConnect(DisconnectionType::Logout);
  Connect();
  // The flag makes the manager break its own connection at the next step, which stands in for a
  // network fault.
  net.nextStepAudoDisconnect = true;
  net.SendHeartbeat();
  Pump();
  EXPECT_THAT(losses,
              ElementsAre("SocketException|域名解析出错|-1", "SocketException|Socket Connect Exception|-1",
                          "SocketException|Receive 0 byte data|-1", HasSubstr("Test_NextStepAutoDisconnected")));
}

TEST_F(NetMgrTest, TheServerWantsALoginAndClosesOnlyTheSocketThatSendsNonsense) {
  Connect();
  std::vector<int> codes;
  // Returning true marks any code as handled, so a refusal does not close the connection and the
  // test can go on.
  const ServerCallback note = OnAnyReply([&](int code) { return codes.push_back(code), true; });
  network::TokenLoginEvent stolen;
  stolen.set_userid(user.Id());
  // The user's own id with the token of another user, which the server must not accept.
  stolen.set_token(server->AddUser().Token());
  net.Send(cmd::TokenLoginRequest, stolen, note);
  net.Send(cmd::GetGameInfo, note);
  SendLogin<network::TokenLoginEvent>(cmd::TokenLoginRequest);
  Pump();

  SocketClient stranger;
  const std::string address =
      server->CallWeb("/api/v1/tool/check-version/")["data"]["connect"]["server"]["game_address"].AsString();
  stranger.Connect({"127.0.0.1", std::stoi(Strings::Split(address, ':')[1])});
  // Plain HTTP on the game port is no valid frame, so the server closes this socket.
  stranger.Send("GET / HTTP/1.1\r\nHost: here\r\n\r\n");
  net.Send(cmd::LinkError, note);
  // Code 0 for this last request shows that the player's connection outlived both the stranger and
  // the unknown command.
  net.Send(cmd::GetGameInfo, note);
  Pump();
  EXPECT_EQ(stranger.State(), SocketState::Closed);
  EXPECT_THAT(codes, ElementsAre(network::StatusErrorToken, network::StatusNotLogin, network::StatusRequestError, 0));
}

}  // namespace
