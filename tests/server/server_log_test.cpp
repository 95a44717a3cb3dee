// The server's own log within its budget: a refusal that repeats is told once a while for each address and kind, and
// the file is moved aside before it outgrows its size.

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "net/codec/msg_tool.h"
#include "platform/files.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

/// Only a server that hangs takes this long.
constexpr auto kHanging = 10min;
/// A little longer than the while in which the refusals of one kind from one address are told as one line.
constexpr auto kPastTheWhile = 61s;

int GamePort(TestServer& server) {
  const Json version = server.CallWeb("/api/v1/tool/check-version/");
  const std::string address = version["data"]["connect"]["server"]["game_address"].AsString();
  return std::stoi(address.substr(address.rfind(':') + 1));
}

/// Whether the server closes the socket before it sends anything, as it ends a connection that it refuses.
bool ClosedByServer(int socket) {
  pollfd watched{.fd = socket, .events = POLLIN, .revents = 0};
  if (::poll(&watched, 1, static_cast<int>(std::chrono::milliseconds(kHanging).count())) <= 0) return false;
  char byte = 0;
  return ::recv(socket, &byte, 1, 0) == 0;
}

/// Waits until the server holds that many connections open.
void AwaitConnections(TestServer& server, size_t count) {
  for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
       ServerConnections(server).size() < count && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(ServerConnections(server).size(), count);
}

int LinesWith(const Files::Path& log, std::string_view text) {
  std::ifstream lines(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += Strings::Contains(line, text) ? 1 : 0;
  return count;
}

/// Waits until the log holds a line with the text, which the server writes as its chores look at the whiles.
void AwaitLine(const Files::Path& log, std::string_view text) {
  for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
       LinesWith(log, text) == 0 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(LinesWith(log, text), 1) << text;
}

/// Opens connections from the address that the server refuses, one after the other.
void Refuse(int port, const std::string& address, int count) {
  for (int i = 0; i < count; ++i) {
    const int socket = ConnectFrom(address, port);
    EXPECT_TRUE(ClosedByServer(socket)) << address << " was not refused";
    ::close(socket);
  }
}

/// Sends the frame and waits for the answer of its flow, as a client that reads what it is answered.
MsgData Ask(int socket, MsgTool& codec, int command, int flow, const std::string& body) {
  const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
  ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
  for (char bytes[4096];;) {
    const ssize_t read = ::recv(socket, bytes, sizeof bytes, 0);
    if (read <= 0) return {};
    for (MsgData& reply : codec.Decode(std::string_view(bytes, static_cast<size_t>(read)))) {
      if (reply.flow == flow) return reply;
    }
  }
}

/// A web request from that loopback address, on a connection of its own, as a client on another device sends it; gives
/// the answer's body.
std::string PostFrom(TestServer& server, const std::string& from, const std::string& path, const std::string& body) {
  const std::string address = server.Address();
  const int socket = ConnectFrom(from, std::stoi(address.substr(address.rfind(':') + 1)));
  const std::string request = Format(
      "POST {0} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: {1}\r\n"
      "Connection: close\r\n\r\n{2}",
      path, body.size(), body);
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char bytes[4096];
  for (ssize_t read; (read = ::recv(socket, bytes, sizeof bytes, 0)) > 0;) answer.append(bytes, read);
  ::close(socket);
  return answer.substr(std::min(answer.size(), answer.find("\r\n\r\n") + 4));
}

/// Signs the user in on the socket, and gives the login message that did it.
network::TokenLoginEvent SignIn(int socket, MsgTool& codec, const TestUser& user) {
  network::TokenLoginEvent login;
  login.set_userid(user.Id());
  login.set_token(user.Token());
  EXPECT_EQ(Ask(socket, codec, cmd::TokenLoginRequest, 1, login.SerializeAsString()).responseCode,
            network::StatusSuccess);
  return login;
}

}  // namespace

TEST(ServerLog, CommandsThatTheServerDoesNotKnowAreOneKindOfAnAddress) {
  constexpr int kCommands = 300;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log});
  const TestUser user = server.AddUser();
  const int socket = ConnectFrom("127.0.0.2", GamePort(server));
  MsgTool codec;
  network::TokenLoginEvent login = SignIn(socket, codec, user);
  // Each a command of its own, which the peer chooses: none of them may take a line, nor a while, of its own.
  for (int i = 0; i < kCommands; ++i) {
    EXPECT_EQ(Ask(socket, codec, 500001 + 2 * i, 3 + 2 * i, "").responseCode, network::StatusRequestError);
  }
  EXPECT_EQ(LinesWith(log, "No handler for command"), 1);
  // Another address that is refused is still told of as it comes.
  const int other = ConnectFrom("127.0.0.3", GamePort(server));
  MsgTool otherCodec;
  EXPECT_EQ(Ask(other, otherCodec, 500001, 1, "").responseCode, network::StatusNotLogin);
  login.set_token("not the token");
  EXPECT_NE(Ask(other, otherCodec, cmd::TokenLoginRequest, 3, login.SerializeAsString()).responseCode,
            network::StatusSuccess);
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusErrorToken"), 1);
  EXPECT_EQ(LinesWith(log, "not the token"), 0) << "a token is never written";
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of 127.0.0.2 in the last 60 s: No handler for command", kCommands - 1));
  EXPECT_EQ(LinesWith(log, "beyond the 4096"), 0);
  ::close(socket);
  ::close(other);
}

TEST(ServerLog, ConnectionsRefusedToAnAddressWriteALineAWhile) {
  constexpr int kOwn = 3, kPast = 40, kLater = 10;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log, "--connections-per-address", std::to_string(kOwn)});
  const int port = GamePort(server);
  const std::string refused = Format("Server│Refused a connection beyond the {0} of 127.0.0.2", kOwn);
  std::vector<int> kept;
  for (int i = 0; i < kOwn; ++i) kept.push_back(ConnectFrom("127.0.0.2", port));
  AwaitConnections(server, kOwn);
  EXPECT_EQ(LinesWith(log, "Refused a connection"), 0) << "at the bound";

  Refuse(port, "127.0.0.2", kPast);
  EXPECT_EQ(LinesWith(log, refused), 1) << "past the bound, as often as it is refused";
  // Another address that is refused is told of on its own.
  for (int i = 0; i < kOwn; ++i) kept.push_back(ConnectFrom("127.0.0.3", port));
  AwaitConnections(server, 2 * kOwn);
  Refuse(port, "127.0.0.3", 2);
  EXPECT_EQ(LinesWith(log, "Server│Refused a connection beyond the 3 of 127.0.0.3"), 1);

  // Once the while has ended, those left out are told in one line, and those that come in the next while wait for its
  // end in the same way.
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of 127.0.0.2 in the last 60 s", kPast - 1));
  AwaitLine(log, "1 more like this of 127.0.0.3 in the last 60 s");
  Refuse(port, "127.0.0.2", kLater);
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of 127.0.0.2 in the last 60 s", kLater));
  EXPECT_EQ(LinesWith(log, refused), 1) << "only the first was told as it came";
  EXPECT_EQ(LinesWith(log, "more like this of 127.0.0.2"), 2) << "and the count of each while after it";
  for (const int socket : kept) ::close(socket);
}

TEST(ServerLog, RefusedRequestsOfManyConnectionsOfAnAddressWriteALineAWhile) {
  constexpr int kConnections = 30;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log});
  const int port = GamePort(server);
  network::TokenLoginEvent login;
  login.set_userid(1000001);
  login.set_token("1000001.nobody");
  const std::string frame =
      MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::TokenLoginRequest, 1), login.SerializeAsString());
  std::vector<int> sockets;
  for (int i = 0; i < kConnections; ++i) {
    const int socket = ConnectFrom("127.0.0.2", port);
    ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
    // The refusal's answer.
    char byte = 0;
    EXPECT_EQ(::recv(socket, &byte, 1, 0), 1);
    sockets.push_back(socket);
  }
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusErrorToken"), 1);
  server.Advance(kPastTheWhile);
  AwaitLine(
      log, Format("{0} more like this of 127.0.0.2 in the last 60 s: Refused with StatusErrorToken", kConnections - 1));
  for (const int socket : sockets) ::close(socket);
}

/// The web's refusals are told as the game's are: a peer that sends what is refused as fast as it is answered writes a
/// line a while for each route and code, however many it sends.
TEST(ServerLog, RefusedWebRequestsOfAnAddressWriteALineAWhileForEachRouteAndCode) {
  constexpr int kRequests = 300;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log});
  const std::string noToken = Format("\"code\":{0}", static_cast<int>(network::StatusErrorToken));
  const std::string bind = "/api/v1/auth/bind", login = "/api/v1/auth/login";
  // The first of a kind is told as it comes.
  EXPECT_TRUE(Strings::Contains(PostFrom(server, "127.0.0.2", bind, "{}"), noToken));
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusErrorToken"), 1);
  // Past it, the same kind of the same address is counted, and another kind, or another address, is told as it comes.
  for (int i = 1; i < kRequests; ++i) PostFrom(server, "127.0.0.2", bind, "{}");
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusErrorToken"), 1);
  PostFrom(server, "127.0.0.2", login, "not json");
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusJsonCannotUnmarshal"), 1);
  PostFrom(server, "127.0.0.3", bind, "{}");
  EXPECT_EQ(LinesWith(log, "Server│Refused with StatusErrorToken"), 2);
  server.Advance(kPastTheWhile);
  AwaitLine(log,
            Format("{0} more like this of 127.0.0.2 in the last 60 s: Refused with StatusErrorToken", kRequests - 1));
  EXPECT_EQ(LinesWith(log, "more like this of 127.0.0.3"), 0) << "only one was refused";
}

/// The message library writes a line of its own for each frame whose text is not UTF-8, which it refuses to parse: its
/// lines keep the log's layout and budget, a line a while as a peer's refusals, and none is written beside the log.
TEST(ServerLog, FramesWhoseTextIsNotUtf8WriteALineAWhileWithinTheLog) {
  constexpr int kFrames = 300;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log});
  const TestUser user = server.AddUser();
  const int socket = ConnectFrom("127.0.0.2", GamePort(server));
  MsgTool codec;
  SignIn(socket, codec, user);
  network::UpdateNicknameEvent rename;
  rename.set_nickname("AB");
  std::string body = rename.SerializeAsString();
  body.replace(body.find("AB"), 2, "\xff\xfe");
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(Ask(socket, codec, cmd::UpdateNickname, 3 + 2 * i, body).responseCode, network::StatusProtoError);
  }
  ASSERT_EQ(LinesWith(log, "invalid UTF-8"), 1) << "a line a while, whatever the library writes";
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of the message library in the last 60 s", kFrames - 1));
  const std::string text = Files::Read(log);
  for (const std::string& line : Strings::Split(std::string_view(text).substr(0, text.size() - 1), '\n')) {
    EXPECT_TRUE(line.size() > 2 && line[1] == ' ' && Strings::Contains(line, "│")) << "not a line of the log: " << line;
  }
  ::close(socket);
}

TEST(ServerLog, TheFileIsMovedAsideBeforeItOutgrowsItsSize) {
  constexpr size_t kSize = 4096;
  constexpr int kAddresses = 120;  // a line of some 80 bytes each: more than twice the size
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  const Files::Path older = folder / "server.log.1";
  Files::Write(log, std::string(kSize / 2, 'x') + "\n");  // what a server before it wrote
  TestServer server({},
                    {"--log-file", log, "--log-rotate-bytes", std::to_string(kSize), "--connections-per-address", "1"});
  const int port = GamePort(server);
  std::vector<int> kept;
  for (int address = 0; address < kAddresses; ++address) {
    const std::string from = Format("127.0.1.{0}", address + 1);
    kept.push_back(ConnectFrom(from, port));
    Refuse(port, from, 1);
    EXPECT_LE(std::filesystem::file_size(log), kSize);
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(older), kSize);
  EXPECT_EQ(LinesWith(older, "xxxx"), 0) << "moved aside twice, the oldest is gone";
  EXPECT_EQ(LinesWith(log, Format("Refused a connection beyond the 1 of 127.0.1.{0}", kAddresses)), 1);
  // Each line is whole, in one file or the other.
  for (const Files::Path& file : {log, older}) {
    const std::string text = Files::Read(file);
    EXPECT_TRUE(text.ends_with('\n')) << file;
    for (const std::string& line : Strings::Split(std::string_view(text).substr(0, text.size() - 1), '\n')) {
      EXPECT_TRUE(line.size() > 2 && line[1] == ' ' && Strings::Contains(line, "│")) << line;
    }
  }
  for (const int socket : kept) ::close(socket);
}

TEST(ServerLog, ConnectionsOfAnAddressWhoseFramesLoseTheirFramingWriteALineAWhile) {
  constexpr int kConnections = 100;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log});
  const int port = GamePort(server);
  // A heartbeat, then a header whose flag is wrong, and the connection is closed.
  const std::string garbage =
      MsgTool::Encode(MsgHeader::GetMsgHeader(cmd::HeartRequest, 1)) + std::string(MsgHeader::HEADER_LENGTH, 'x');
  const auto lose = [&](const std::string& from) {
    const int socket = ConnectFrom(from, port);
    ::send(socket, garbage.data(), garbage.size(), MSG_NOSIGNAL);
    char bytes[4096];
    while (::recv(socket, bytes, sizeof bytes, 0) > 0) {
    }
    ::close(socket);
  };
  lose("127.0.0.2");
  EXPECT_EQ(LinesWith(log, "whose frames lost their framing"), 1);
  for (int i = 1; i < kConnections; ++i) lose("127.0.0.2");
  EXPECT_EQ(LinesWith(log, "whose frames lost their framing"), 1) << "the rest of the while is counted";
  EXPECT_EQ(LinesWith(log, "验证失败"), 0) << "the codec's own line would come at each";
  lose("127.0.0.3");
  EXPECT_EQ(LinesWith(log, "whose frames lost their framing"), 2) << "another address is told as it comes";
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of 127.0.0.2 in the last 60 s", kConnections - 1));
  lose("127.0.0.2");
  EXPECT_EQ(LinesWith(log, "Closing a connection of 127.0.0.2 whose frames lost their framing"), 2)
      << "a new while is told as it comes";
}

/// A host reads in the log, as it stands by default, who signs in and leaves: his id, his name as it reads, written on
/// one line whatever it holds, and his address, with no token. A player who signs in again and again writes a line a
/// while for his sign-ins and one for his leavings, the rest counted.
TEST(ServerLog, APlayerWhoSignsInAndLeavesIsToldWithHisIdNameAndAddressALineAWhile) {
  constexpr int kAgain = 20;
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--log-file", log, "--verbose=false"});
  const TestUser ann = server.AddUser(Account::New().Named("Ann \"the\"\nBold"));
  const int port = GamePort(server);
  network::TokenLoginEvent login;
  login.set_userid(ann.Id());
  login.set_token(ann.Token());
  const auto signIn = [&] {
    const int socket = ConnectFrom("127.0.0.2", port);
    MsgTool codec;
    EXPECT_EQ(Ask(socket, codec, cmd::TokenLoginRequest, 1, login.SerializeAsString()).responseCode,
              network::StatusSuccess);
    return socket;
  };
  const auto leave = [&](int socket) {
    ::close(socket);
    for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
         !ServerConnections(server).empty() && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(10ms);
    }
  };
  const std::string who = Format("Player {0} \"Ann \\\"the\\\"\\nBold\" of 127.0.0.2", ann.Id());
  leave(signIn());
  AwaitLine(log, who + " signed in");
  AwaitLine(log, who + " left");
  for (int i = 0; i < kAgain; ++i) leave(signIn());
  EXPECT_EQ(LinesWith(log, "signed in"), 1) << "the rest of the while is counted";
  EXPECT_EQ(LinesWith(log, ann.Token()), 0) << "a token is never written";
  server.Advance(kPastTheWhile);
  AwaitLine(log, Format("{0} more like this of player {1} in the last 60 s: {2} signed in", kAgain, ann.Id(), who));
  AwaitLine(log, Format("{0} more like this of player {1} in the last 60 s: {2} left", kAgain, ann.Id(), who));
  // The refusals that `--verbose` adds are not among them.
  login.set_token("not the token");
  const int refused = ConnectFrom("127.0.0.2", port);
  MsgTool codec;
  EXPECT_NE(Ask(refused, codec, cmd::TokenLoginRequest, 1, login.SerializeAsString()).responseCode,
            network::StatusSuccess);
  EXPECT_EQ(LinesWith(log, "Refused with StatusErrorToken"), 0);
  ::close(refused);

  // A name that holds what viewers break lines at, terminals act on, or turns the rest of the line around (the
  // overrides, isolates and marks of direction) or hides what stands between, stays within his line as it reads.
  const TestUser mallory = server.AddUser(
      Account::New().Named("M\r\x1b[2J\x7f\u0085\u2028\u2029\u202e\u2066\u200f\u061c\u200b\ufeff\U000E0041."));
  login.set_userid(mallory.Id());
  login.set_token(mallory.Token());
  leave(signIn());
  AwaitLine(
      log,
      Format(R"(Player {0} "M\r\u001b[2J\u007f\u0085\u2028\u2029\u202e\u2066\u200f\u061c\u200b\ufeff\udb40\udc41." )"
             R"(of 127.0.0.2 left)",
             mallory.Id()));
  std::ifstream file(log, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(file), {}};
  for (const std::string_view raw : {"\r", "\x1b", "\x7f", "\u0085", "\u2028", "\u2029", "\u202e", "\u2066", "\u200f",
                                     "\u061c", "\u200b", "\ufeff", "\U000E0041"})
    EXPECT_FALSE(Strings::Contains(written, raw)) << "a name's raw character in the log";

  // A name of other scripts and emoji reads as it is written: a family and a rainbow flag of joined pictures, a skin
  // tone, the flags of a country and of Scotland. Joiners and tags beside no emoji are escaped.
  const std::string readable =
      "小橡果 Øyvind 👨\u200d👩\u200d👧 👩🏽\u200d💻 🏳\ufe0f\u200d🌈 🇫🇷 "
      "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
  const TestUser amelie = server.AddUser(Account::New().Named(readable + " a\u200db 👧\u200d 🏴\U000E0067"));
  login.set_userid(amelie.Id());
  login.set_token(amelie.Token());
  leave(signIn());
  AwaitLine(log,
            Format(R"(Player {0} "{1} a\u200db 👧\u200d 🏴\udb40\udc67" of 127.0.0.2 left)", amelie.Id(), readable));
}
