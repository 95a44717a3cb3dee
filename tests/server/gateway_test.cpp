// The game and chat sockets against whatever a client may send.

#include <gmock/gmock.h>

#include <random>

#include "base/strings.h"
#include "net/codec/cmd_util.h"
#include "net/codec/msg_tool.h"
#include "net/socket_base.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

/// Only a server that hangs takes this long.
constexpr auto kHanging = std::chrono::minutes(10);

/// A raw connection that speaks frames, and keeps what it is answered.
class RawClient {
 public:
  RawClient(TestServer& server, const std::string& service) {
    const Json version = server.CallWeb("/api/v1/tool/check-version/");
    const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
    socket_.DataArrived = [this](std::string_view bytes) {
      for (MsgData& reply : codec_.Decode(bytes)) replies_.push_back(std::move(reply));
    };
    socket_.Connect({address[0], std::stoi(address[1])});
  }

  void Send(int command, int flow, std::string_view body) {
    socket_.Send(MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body));
  }
  void SendRaw(std::string bytes) { socket_.Send(std::move(bytes)); }

  /// Waits for the reply to that flow; nothing when the server closes the connection first.
  std::optional<MsgData> AwaitReply(int flow) {
    for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
         std::chrono::steady_clock::now() < deadline;) {
      for (const MsgData& reply : replies_) {
        if (reply.flow == flow) return reply;
      }
      if (socket_.State() == SocketState::Closed) return std::nullopt;
      Tcp::Poll(10ms);
    }
    ADD_FAILURE() << "no reply to flow " << flow;
    return std::nullopt;
  }

  bool IsOpen() const { return socket_.State() == SocketState::Connected; }

 private:
  SocketClient socket_;
  MsgTool codec_;
  std::vector<MsgData> replies_;
};

std::string RandomBytes(std::mt19937& chance, size_t most) {
  std::string bytes(std::uniform_int_distribution<size_t>(0, most)(chance), '\0');
  for (char& byte : bytes) byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(chance));
  return bytes;
}

class GatewayTest : public testing::Test {
 protected:
  template <class Login>
  int SignIn(RawClient& client, int command) {
    return SignIn<Login>(client, command, user);
  }
  template <class Login>
  int SignIn(RawClient& client, int command, const TestUser& who) {
    Login login;
    login.set_userid(who.Id());
    login.set_token(who.Token());
    client.Send(command, 1, login.SerializeAsString());
    return client.AwaitReply(1).value_or(MsgData{.responseCode = -1}).responseCode;
  }

  TestServer server;
  TestUser user = server.AddUser();
};

TEST_F(GatewayTest, EveryCommandWithABodyOfNonsenseIsAnsweredAndTheServerGoesOn) {
  std::mt19937 chance(7);
  std::vector<int> requests;
  for (const auto& [command, text] : CmdUtil::ContentDic()) {
    const bool login = command == cmd::TokenLoginRequest || command == cmd::ChatLoginEvent;
    if (CmdUtil::ReplyOf(command) && !login && command != cmd::LogoutRequest) requests.push_back(command);
  }
  ASSERT_GT(requests.size(), 100u);

  for (const bool chat : {false, true}) {
    RawClient client(server, chat ? "chat_address" : "game_address");
    ASSERT_EQ(chat ? SignIn<network::ChatLoginEvent>(client, cmd::ChatLoginEvent)
                   : SignIn<network::TokenLoginEvent>(client, cmd::TokenLoginRequest),
              0);
    int flow = 1;
    for (const int command : requests) {
      for (int i = 0; i < 3; ++i) {
        // Odd flows are plain requests, and even ones outbox messages, which the server applies in order.
        const int sent = flow += 1 + (i == 2);
        client.Send(command, sent, RandomBytes(chance, 48));
        const auto reply = client.AwaitReply(sent);
        ASSERT_TRUE(reply) << "the server closed the connection on command " << command;
        EXPECT_EQ(reply->cmd, CmdUtil::ReplyOf(command)) << command;
      }
    }
  }
  // The account still plays.
  EXPECT_EQ(user.Try(cmd::GetGameInfo), 0);
}

TEST_F(GatewayTest, BytesThatAreNoFramesCloseOnlyTheirOwnConnection) {
  RawClient player(server, "game_address");
  ASSERT_EQ(SignIn<network::TokenLoginEvent>(player, cmd::TokenLoginRequest), 0);
  std::mt19937 chance(11);

  const std::string header = MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::HeartRequest, 1));
  std::vector<std::string> streams = {
      header.substr(0, 4) + "XY" + header.substr(6),                 // a wrong flag
      std::string("\x7f\xff\xff\xff", 4) + "QV",                     // a length that no memory holds
      std::string("\xff\xff\xff\xf0", 4) + "QV" + header.substr(6),  // a negative length
      std::string("\0\0\0\0", 4) + "QV",                             // a length shorter than the header
  };
  for (int i = 0; i < 20; ++i) streams.push_back(RandomBytes(chance, 4096));
  for (const std::string& service : {"game_address", "chat_address"}) {
    for (const std::string& bytes : streams) {
      RawClient stranger(server, service);
      stranger.SendRaw(bytes);
      // A heartbeat afterwards is answered, or closed on, or waits behind a frame that the bytes have begun.
      stranger.Send(cmd::HeartRequest, 99, {});
      for (int i = 0; i < 20 && stranger.IsOpen(); ++i) Tcp::Poll(10ms);
    }
  }

  int flow = 3;
  for (int i = 0; i < 3; ++i, flow += 2) {
    player.Send(cmd::HeartRequest, flow, {});
    ASSERT_TRUE(player.AwaitReply(flow));
  }
  EXPECT_TRUE(player.IsOpen());
}

TEST_F(GatewayTest, TheDropOfOnePlayerClosesHisConnectionsToThatSocketAlone) {
  const TestUser other = server.AddUser();
  RawClient game(server, "game_address"), chat(server, "chat_address"), othersGame(server, "game_address");
  ASSERT_EQ(SignIn<network::TokenLoginEvent>(game, cmd::TokenLoginRequest), 0);
  ASSERT_EQ(SignIn<network::ChatLoginEvent>(chat, cmd::ChatLoginEvent), 0);
  ASSERT_EQ(SignIn<network::TokenLoginEvent>(othersGame, cmd::TokenLoginRequest, other), 0);
  int flow = 1;
  const auto answers = [&flow](RawClient& client) {
    client.Send(cmd::HeartRequest, flow += 2, {});
    return client.AwaitReply(flow).has_value();
  };

  server.DropGameSocket(user.Id());
  EXPECT_FALSE(answers(game));
  EXPECT_TRUE(answers(chat));
  EXPECT_TRUE(answers(othersGame));
  // An id that names nobody closes nothing, 0 among them, which is no lack of an id.
  server.DropGameSocket(other.Id() + 1000);
  EXPECT_TRUE(answers(othersGame));
  server.Control("drop", Json::Object{{"service", "game"}, {"userId", 0}});
  EXPECT_TRUE(answers(othersGame));

  // Without an id, everybody's connections go.
  RawClient again(server, "game_address");
  ASSERT_EQ(SignIn<network::TokenLoginEvent>(again, cmd::TokenLoginRequest), 0);
  server.DropGameSocket();
  EXPECT_FALSE(answers(again));
  EXPECT_FALSE(answers(othersGame));
  EXPECT_TRUE(answers(chat));
}

}  // namespace
