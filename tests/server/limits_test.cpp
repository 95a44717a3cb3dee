// What one client may cost the others: hostile clients on real sockets, against the server's limits.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <set>
#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "net/codec/msg_tool.h"
#include "net/socket_base.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"
#include "platform/tcp.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;

/// Only a server that hangs takes this long.
constexpr auto kHanging = 10min;

/// A smaller limit of what a connection may hold in memory than the server's, which a test may set.
constexpr size_t kLessHeldBytes = 256 << 10;

EndPoint AddressOf(TestServer& server, const std::string& service) {
  const Json version = server.CallWeb("/api/v1/tool/check-version/");
  const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
  return {address[0], std::stoi(address[1])};
}

std::string Frame(int command, int flow, std::string_view body = {}) {
  return MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
}

std::string Repeated(const std::string& piece, size_t times) {
  std::string bytes;
  bytes.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) bytes += piece;
  return bytes;
}

template <class Login>
std::string SignInFrame(const TestUser& user, int command) {
  Login login;
  login.set_userid(user.Id());
  login.set_token(user.Token());
  return Frame(command, 1, login.SerializeAsString());
}

/// A client that reads what it is answered, as an honest one does.
class RawClient {
 public:
  RawClient(TestServer& server, const std::string& service) {
    socket_.DataArrived = [this](std::string_view bytes) {
      for (MsgData& reply : codec_.Decode(bytes)) replies_.push_back(std::move(reply));
    };
    const EndPoint address = AddressOf(server, service);
    socket_.Connect({address.address, address.port});
  }

  void SendRaw(std::string bytes) { socket_.Send(std::move(bytes)); }

  /// The reply code of that flow; nothing when the server closes the connection first.
  std::optional<int> AwaitReply(int flow) {
    for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
         std::chrono::steady_clock::now() < deadline;) {
      for (const MsgData& reply : replies_) {
        if (reply.flow == flow) return reply.responseCode;
      }
      if (socket_.State() == SocketState::Closed) return std::nullopt;
      Tcp::Poll(10ms);
    }
    ADD_FAILURE() << "no reply to flow " << flow;
    return std::nullopt;
  }

  /// All that it has read, pushes and replies, in the order in which they came.
  const std::vector<MsgData>& Frames() const { return replies_; }

 private:
  SocketClient socket_;
  MsgTool codec_;
  std::vector<MsgData> replies_;
};

/// A client that never reads: what the server sends it waits in the server.
class DeafClient {
 public:
  /// On a port of this end that no other connection to the server has: the system may give a connection to one of the
  /// server's ports the same port here as one to another, and the server tells its connections apart by that port.
  DeafClient(TestServer& server, const std::string& service) {
    const auto others = ServerConnections(server);
    std::vector<TcpSocket> taken;
    for (;;) {
      EXPECT_FALSE(socket_.Connect(AddressOf(server, service), 10s));
      if (!others.contains(Port())) break;
      taken.push_back(std::move(socket_));
      socket_ = TcpSocket();
    }
    // So that little of what it is sent waits in the system's buffers.
    socket_.SetBufferSizes(4096, 1 << 20);
    while (!ServerConnections(server).contains(Port())) Tcp::Poll(1ms);
  }

  void Send(std::string bytes) {
    sent_ += bytes.size();
    socket_.Send(std::move(bytes));
  }
  int Port() const { return socket_.Local().value().port; }
  uint64_t Sent() const { return sent_; }

  /// Reads what it is sent until the reply to that flow has come, and then no more: the reply's code, or nothing when
  /// the server closes the connection first.
  std::optional<int> AwaitReply(int flow) {
    MsgTool codec;
    std::optional<int> code;
    for (bool closed = false; !code && !closed;) {
      bool read = false;
      socket_.Receive([&](std::error_code error, std::string_view bytes) {
        read = true;
        closed = error || bytes.empty();
        for (const MsgData& reply : codec.Decode(bytes)) {
          if (reply.flow == flow) code = reply.responseCode;
        }
      });
      while (!read) Tcp::Poll(5ms);
    }
    return code;
  }

 private:
  TcpSocket socket_;
  uint64_t sent_ = 0;
};

/// Waits until the server has cut the connection off (true) or has read all that the client sent (false).
bool AwaitCut(TestServer& server, const DeafClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + kHanging;
  while (std::chrono::steady_clock::now() < deadline) {
    Tcp::Poll(5ms);
    const auto connections = ServerConnections(server);
    const auto connection = connections.find(client.Port());
    if (connection == connections.end()) return true;
    if (connection->second >= static_cast<int64_t>(client.Sent())) return false;
  }
  ADD_FAILURE() << "the server neither read it all nor cut it off";
  return false;
}

/// Waits until the server has cut the connection off, for a client whose cut follows from what others send: the lines
/// pushed to a reader come after their sender's answer, so a reader who sent nothing since may still be held then.
bool AwaitGone(TestServer& server, const DeafClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + kHanging;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!ServerConnections(server).contains(client.Port())) return true;
    Tcp::Poll(5ms);
  }
  return false;
}

/// Whether the peer has closed the socket; what it sent is read and dropped.
bool IsClosedByPeer(int socket) {
  std::array<char, 4096> bytes{};
  for (;;) {
    const ssize_t count = ::recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (count > 0) continue;
    return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

// 1. Memory

struct Flood {
  const char* attack;
  const char* service;
  std::string bytes;
  bool cut;
};

std::string Announcing(size_t frameBytes) {
  MsgHeader header = MsgHeader::GetMsgHeader(cmd::HeartRequest, 1);
  header.totalLength = static_cast<int32_t>(frameBytes - sizeof(int32_t));
  return header.GetBytes();
}

TEST(Limits, AConnectionThatHoldsTooMuchIsCutOffAndOthersPlayOn) {
  constexpr size_t kMayHold = 4 << 20;
  TestServer server({}, {"--connection-bytes", std::to_string(kMayHold)});
  const TestUser ann = server.AddUser();
  // The replies to headers of 17 bytes wait behind the sends under way, each at its 17 bytes: 400,000 are more than the
  // connection may hold, and 200,000 less. (Each its own queued send, they held some 300 bytes beside each reply.)
  const Flood floods[] = {
      {"heartbeats whose replies it never reads", "game_address", Repeated(Frame(cmd::HeartRequest, 1), 400'000), true},
      {"chat heartbeats whose replies it never reads", "chat_address", Repeated(Frame(cmd::ChatHeartEvent, 1), 400'000),
       true},
      {"fewer heartbeats whose replies it never reads", "game_address", Repeated(Frame(cmd::HeartRequest, 1), 200'000),
       false},
      {"a frame announced one byte longer than a connection holds", "game_address", Announcing(kMayHold + 1), true},
      {"a frame announced as long as a connection holds, longer than any request", "game_address", Announcing(kMayHold),
       true},
  };
  for (const Flood& flood : floods) {
    DeafClient attacker(server, flood.service);
    attacker.Send(flood.bytes);
    EXPECT_EQ(AwaitCut(server, attacker), flood.cut) << flood.attack;

    RawClient player(server, "game_address");
    player.SendRaw(SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest) + Frame(cmd::HeartRequest, 3));
    EXPECT_EQ(player.AwaitReply(3), 0) << flood.attack;
  }
}

TEST(Limits, ConnectionsThatNeverSignInNorReadTheirRepliesHoldNoMoreMemoryThanAllConnectionsMay) {
  // Twelve connections that send heartbeats of 17 bytes as fast as they may and never read the replies: within what all
  // connections may hold, each is cut off at its own limit; past it, those that hold most go as all of them come to
  // hold more. What the server held at its peak meanwhile, beyond what it holds once they have gone, stays within what
  // they may hold: the sanitizer's allocator, which test servers run on, keeps some of each request's work for good,
  // some 25 MiB in a flood on a busy machine, and the long pieces of the replies go back to the system as they are
  // freed. Uncounted, their replies would hold four times what each may. (A send of its own for each reply, counted at
  // 112 bytes, held three times what they may; counted at 448 bytes, it held the server's thread tens of milliseconds
  // as they were cut off.)
  constexpr int kFlooders = 12;
  constexpr size_t kEachMayHold = 1 << 20;
  const struct {
    const char* what;
    size_t allMayHold;
  } rows[] = {
      {"within what all connections may hold", kFlooders * kEachMayHold + (1 << 20)},
      {"past what all connections may hold", kFlooders * kEachMayHold / 2},
  };
  for (const auto& row : rows) {
    // So that the sanitizer's allocator, as the system's does, gives back what is freed.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept = options ? options : "";
    ::setenv("ASAN_OPTIONS", (kept + ":quarantine_size_mb=0:allocator_release_to_os_interval_ms=100").c_str(), 1);
    TestServer server(
        {}, {"--connection-bytes", std::to_string(kEachMayHold), "--client-bytes", std::to_string(row.allMayHold)},
        TestServer::StoreChecks::kOff);
    ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    const TestUser ann = server.AddUser();
    std::vector<std::unique_ptr<DeafClient>> flooders;
    for (int i = 0; i < kFlooders; ++i) flooders.push_back(std::make_unique<DeafClient>(server, "game_address"));
    TakeServerTurns(server);
    ForgetServerPeak(server);
    // Each reply is held at its 17 bytes: four times what a connection may hold.
    const std::string beats = Repeated(Frame(cmd::HeartRequest, 1), 4 * kEachMayHold / 17);
    for (const auto& flooder : flooders) flooder->Send(beats);
    const auto deadline = std::chrono::steady_clock::now() + kHanging;
    for (;;) {
      const auto connections = ServerConnections(server);
      if (std::ranges::none_of(flooders, [&](const auto& flooder) { return connections.contains(flooder->Port()); }))
        break;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << row.what;
      // The flooders' bytes go out as the test's sockets are polled; the server is asked seldom, since each ask
      // adds to what the sanitizer keeps.
      for (int poll = 0; poll < 20; ++poll) Tcp::Poll(5ms);
    }
    const size_t most = ServerPeakSinceBytes(server), after = ServerResidentBytes(server);
    EXPECT_LT(most, after + row.allMayHold) << row.what << ": " << (most - after) / 1024 << " KiB more";
    // Nor did a cut, or the memory given back after it, hold the server's thread.
    const ServerTurns turns = TakeServerTurns(server);
    EXPECT_LT(turns.longestMs, kLongestTurnMs) << row.what;
    EXPECT_LT(turns.longestChoreMs, kLongestTurnMs) << row.what;
    RawClient player(server, "game_address");
    player.SendRaw(SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest) + Frame(cmd::HeartRequest, 3));
    EXPECT_EQ(player.AwaitReply(3), 0) << row.what;
  }
}

TEST(Limits, AChatReaderWhoNeverReadsThePushesIsCutOffAndHoldsNoMoreMemoryThanTheyCount) {
  const struct {
    std::string what, content;
    int batch;
  } floods[] = {
      // Each push takes some 350 bytes, with its cost some 800: 3,000 are more than the connection may hold, beside
      // what the system buffers.
      {"bursts of long lines", Repeated("语", 80), 500},
      // Each answered before the next is said, so that each is pushed on its own.
      {"short lines one at a time", "hello", 1},
  };
  for (const auto& flood : floods) {
    // So that the sanitizer's allocator, as the system's does, gives back what is freed.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept = options ? options : "";
    ::setenv("ASAN_OPTIONS", (kept + ":quarantine_size_mb=0:allocator_release_to_os_interval_ms=100").c_str(), 1);
    // A writer who may flood the world's channel, as no player may.
    TestServer server({}, {"--connection-bytes", std::to_string(kLessHeldBytes), "--chat-burst", "100000"});
    ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    const TestUser ann = server.AddUser(), bob = server.AddUser();
    // Pushes go to a player who plays.
    RawClient game(server, "game_address");
    game.SendRaw(SignInFrame<network::TokenLoginEvent>(bob, cmd::TokenLoginRequest));
    ASSERT_EQ(game.AwaitReply(1), 0);
    DeafClient reader(server, "chat_address");
    reader.Send(SignInFrame<network::ChatLoginEvent>(bob, cmd::ChatLoginEvent));
    ASSERT_FALSE(AwaitCut(server, reader));

    RawClient writer(server, "chat_address");
    writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
    ASSERT_EQ(writer.AwaitReply(1), 0);
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    line.set_content(flood.content);
    const size_t before = ServerResidentBytes(server);
    size_t most = before;
    int flow = 1;
    for (int sent = 0; sent < 20'000; sent += flood.batch) {
      std::string frames;
      for (int i = 0; i < flood.batch; ++i) frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
      writer.SendRaw(std::move(frames));
      ASSERT_EQ(writer.AwaitReply(flow), 0) << flood.what;
      if ((sent / flood.batch) % (500 / flood.batch) == 0) {
        most = std::max(most, ServerResidentBytes(server));
        if (AwaitCut(server, reader)) break;
      }
    }
    EXPECT_TRUE(AwaitGone(server, reader)) << flood.what;
    // A few times the pushes that wait for him, and not a room of 256 KiB for each short line, which came to some
    // 80 MB by the time that he was cut off.
    EXPECT_LT(most, before + 64 * kLessHeldBytes) << flood.what;
  }
}

TEST(Limits, TheLinesOfABurstComeToEachReaderOnceEachAndInOrderWithHisReplies) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  RawClient game(server, "game_address");
  game.SendRaw(SignInFrame<network::TokenLoginEvent>(bob, cmd::TokenLoginRequest));
  ASSERT_EQ(game.AwaitReply(1), 0);
  RawClient reader(server, "chat_address"), writer(server, "chat_address");
  reader.SendRaw(SignInFrame<network::ChatLoginEvent>(bob, cmd::ChatLoginEvent));
  ASSERT_EQ(reader.AwaitReply(1), 0);
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);

  // Batches of lines at once, and after each a heartbeat of the reader's, whose reply follows every line answered
  // before it was sent.
  const int batches = 20, batch = 40;
  int writerFlow = 1, readerFlow = 1;
  std::map<int, int> linesBefore;  ///< Of each heartbeat's flow, the lines that were answered before it.
  for (int sent = 0; sent < batches * batch;) {
    std::string frames;
    for (int i = 0; i < batch; ++i, ++sent) {
      network::ChatMessageEvent line;
      line.set_channel(data::ChatChannelWorld);
      line.set_type(data::ChatMessageTypeText);
      line.set_content(Format("line {0}", sent));
      frames += Frame(cmd::ChatSendEvent, writerFlow += 2, line.SerializeAsString());
    }
    writer.SendRaw(std::move(frames));
    ASSERT_EQ(writer.AwaitReply(writerFlow), 0);
    reader.SendRaw(Frame(cmd::ChatHeartEvent, readerFlow += 2));
    linesBefore[readerFlow] = sent;
  }
  ASSERT_EQ(reader.AwaitReply(readerFlow), 0);

  // After the kept lines that his sign-in shows him.
  std::vector<std::string> pushed;
  bool signedIn = false;
  for (const MsgData& frame : reader.Frames()) {
    if (frame.flow == 1) {
      signedIn = true;
    } else if (frame.flow == 0 && frame.cmd == cmd::ChatNotification && signedIn) {
      data::ChatBroadcastData line;
      ASSERT_TRUE(line.ParseFromString(frame.data));
      pushed.push_back(line.content());
    } else if (const auto before = linesBefore.find(frame.flow); before != linesBefore.end()) {
      EXPECT_GE(std::ssize(pushed), before->second) << "the reply to heartbeat " << frame.flow;
    }
  }
  ASSERT_EQ(std::ssize(pushed), batches * batch);
  for (int i = 0; i < std::ssize(pushed); ++i) ASSERT_EQ(pushed[i], Format("line {0}", i));
}

/// A reader who reads nothing for a while has his sends wait behind the few under way, in long pieces: once he reads,
/// the lines and the replies to his heartbeats among them come whole, each once, in the order in which they were made.
TEST(Limits, AReaderWhoReadsLateHasTheLinesAndHisRepliesWholeAndInOrder) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  RawClient game(server, "game_address");
  game.SendRaw(SignInFrame<network::TokenLoginEvent>(bob, cmd::TokenLoginRequest));
  ASSERT_EQ(game.AwaitReply(1), 0);
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  // His system takes in little of what he is sent, so that the server's sends wait for him.
  const int reader = ::socket(AF_INET, SOCK_STREAM, 0);
  const int small = 4096;
  ::setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  const EndPoint chat = AddressOf(server, "chat_address");
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(chat.port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(::connect(reader, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const auto send = [reader](const std::string& bytes) {
    ASSERT_EQ(::send(reader, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
  };
  send(SignInFrame<network::ChatLoginEvent>(bob, cmd::ChatLoginEvent));
  // His sign-in is answered before a line is said: one said before it would be shown to him by it, as one of the 30
  // kept, rather than pushed.
  MsgTool codec;
  char bytes[1 << 16];
  for (bool answered = false; !answered;) {
    const ssize_t read = ::recv(reader, bytes, sizeof bytes, 0);
    ASSERT_GT(read, 0) << "cut off before his sign-in was answered";
    for (const MsgData& frame : codec.Decode(std::string_view(bytes, static_cast<size_t>(read)))) {
      if (frame.flow != 1) continue;
      ASSERT_EQ(frame.responseCode, 0);
      answered = true;
    }
  }

  // Far more than his system and the server's take in, with heartbeats of his after each batch, each of whose replies
  // follows every line answered before it was sent: more of them than one piece of his own frames holds.
  const int batches = 120, batch = 50, kHeartbeats = 200;
  const std::string padding(80, 'p');
  int writerFlow = 1, readerFlow = 1;
  std::map<int, int> linesBefore;
  for (int sent = 0; sent < batches * batch;) {
    std::string frames;
    for (int i = 0; i < batch; ++i, ++sent) {
      network::ChatMessageEvent line;
      line.set_channel(data::ChatChannelWorld);
      line.set_type(data::ChatMessageTypeText);
      line.set_content(Format("line {0} {1}", sent, padding));
      frames += Frame(cmd::ChatSendEvent, writerFlow += 2, line.SerializeAsString());
    }
    writer.SendRaw(std::move(frames));
    ASSERT_EQ(writer.AwaitReply(writerFlow), 0);
    std::string heartbeats;
    for (int i = 0; i < kHeartbeats; ++i) {
      heartbeats += Frame(cmd::ChatHeartEvent, readerFlow += 2);
      linesBefore[readerFlow] = sent;
    }
    send(heartbeats);
  }

  std::vector<std::string> pushed;
  std::set<int> replied;
  while (!replied.contains(readerFlow)) {
    const ssize_t read = ::recv(reader, bytes, sizeof bytes, 0);
    ASSERT_GT(read, 0) << "cut off after " << pushed.size() << " lines";
    for (const MsgData& frame : codec.Decode(std::string_view(bytes, static_cast<size_t>(read)))) {
      if (frame.flow == 0 && frame.cmd == cmd::ChatNotification) {
        data::ChatBroadcastData line;
        ASSERT_TRUE(line.ParseFromString(frame.data));
        if (line.content().starts_with("line ")) pushed.push_back(line.content());
      } else if (const auto before = linesBefore.find(frame.flow); before != linesBefore.end()) {
        EXPECT_TRUE(replied.insert(frame.flow).second) << "heartbeat " << frame.flow << " answered twice";
        EXPECT_GE(std::ssize(pushed), before->second) << "the reply to heartbeat " << frame.flow;
      }
    }
    ASSERT_FALSE(codec.LostSync()) << "a frame came broken after " << pushed.size() << " lines";
  }
  ::close(reader);
  EXPECT_EQ(replied.size(), linesBefore.size());
  ASSERT_EQ(std::ssize(pushed), batches * batch);
  for (int i = 0; i < std::ssize(pushed); ++i) ASSERT_EQ(pushed[i], Format("line {0} {1}", i, padding));
}

/// The lines that a player's chat has been pushed so far, of those that this test says.
std::vector<std::string> LinesPushedTo(const RawClient& reader, std::string_view said) {
  std::vector<std::string> lines;
  for (const MsgData& frame : reader.Frames()) {
    data::ChatBroadcastData line;
    if (frame.flow != 0 || frame.cmd != cmd::ChatNotification || !line.ParseFromString(frame.data)) continue;
    if (line.content().starts_with(said)) lines.push_back(line.content());
  }
  return lines;
}

TEST(Limits, ManyReadersOfABurstHoldItsLinesOnceInWhatAllConnectionsMayHoldAndNoneIsCutOff) {
  // The burst's lines come to some 70 KB for each reader, some 3 MB for all of them together: more than all connections
  // may hold, which is far more than the lines themselves.
  constexpr int kReaders = 40, kLines = 400;
  TestServer server({}, {"--chat-burst", "100000", "--client-bytes", std::to_string(1 << 20)});
  std::vector<std::unique_ptr<RawClient>> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(std::make_unique<RawClient>(server, "chat_address"));
    readers.back()->SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
    ASSERT_EQ(readers.back()->AwaitReply(1), 0);
  }
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  std::string frames;
  int flow = 1;
  for (int i = 0; i < kLines; ++i) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    std::string content = Format("burst {0} ", i);
    content.resize(100, 'x');  // as long as a line may be
    line.set_content(content);
    frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
  }
  writer.SendRaw(std::move(frames));
  ASSERT_EQ(writer.AwaitReply(flow), 0);
  // Each reader's heartbeat is answered after every line, on a connection that is still open.
  for (int i = 0; i < kReaders; ++i) {
    RawClient& reader = *readers[i];
    reader.SendRaw(Frame(cmd::ChatHeartEvent, 3));
    ASSERT_EQ(reader.AwaitReply(3), 0) << "reader " << i;
    EXPECT_EQ(std::ssize(LinesPushedTo(reader, "burst")), kLines) << "reader " << i;
  }
}

TEST(Limits, AReaderWhoNeverReadsIsCutOffWhenAllConnectionsHoldTooMuchAndTheReadersReadOn) {
  // All connections together may hold less than the lines that come to wait for the one who never reads: he is cut
  // off as they come to hold more, and those who read the lines as they come are not, though the last lines wait for
  // them too as he is.
  constexpr int kReaders = 8, kBatches = 40, kBatch = 400;
  TestServer server({}, {"--chat-burst", "100000", "--client-bytes", std::to_string(kLessHeldBytes)});
  std::vector<std::unique_ptr<RawClient>> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(std::make_unique<RawClient>(server, "chat_address"));
    readers.back()->SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
    ASSERT_EQ(readers.back()->AwaitReply(1), 0);
  }
  const TestUser deafUser = server.AddUser();
  RawClient game(server, "game_address");
  game.SendRaw(SignInFrame<network::TokenLoginEvent>(deafUser, cmd::TokenLoginRequest));
  ASSERT_EQ(game.AwaitReply(1), 0);
  DeafClient deaf(server, "chat_address");
  deaf.Send(SignInFrame<network::ChatLoginEvent>(deafUser, cmd::ChatLoginEvent));
  ASSERT_FALSE(AwaitCut(server, deaf));
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  int flow = 1;
  for (int batch = 0; batch < kBatches; ++batch) {
    std::string frames;
    for (int i = 0; i < kBatch; ++i) {
      network::ChatMessageEvent line;
      line.set_channel(data::ChatChannelWorld);
      line.set_type(data::ChatMessageTypeText);
      std::string content = Format("flood {0} ", batch * kBatch + i);
      content.resize(100, 'x');
      line.set_content(content);
      frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
    }
    writer.SendRaw(std::move(frames));
    ASSERT_EQ(writer.AwaitReply(flow), 0);
  }
  EXPECT_TRUE(AwaitGone(server, deaf));
  for (int i = 0; i < kReaders; ++i) {
    RawClient& reader = *readers[i];
    reader.SendRaw(Frame(cmd::ChatHeartEvent, 3));
    ASSERT_EQ(reader.AwaitReply(3), 0) << "reader " << i;
    EXPECT_EQ(std::ssize(LinesPushedTo(reader, "flood")), kBatches * kBatch) << "reader " << i;
  }
}

TEST(Limits, AReaderGivenALineAfterTheFirstWasCutOffForItCountsItInWhatAllConnectionsHold) {
  // A hundred connections that have begun frames hold all but a little of what all connections may hold, each less
  // than a line pushed to a reader with its send. One line is said: handed to two readers who read nothing after the
  // answers to their sign-ins, one after the other, it takes them beyond the bound. The first holds most and is cut
  // off as he is given it, letting go of it; the next, given it after him, holds it as all connections may not and
  // goes too, rather than holding it as if nobody did. Nothing else is said after it, which could cut him off instead.
  // (The log tells the first cut alone, and counts the next among those of its address and kind in the minute.)
  constexpr size_t kAllMayHold = 64 << 10;
  constexpr int kOthers = 100;
  // None is cut off for its time, however long the test takes.
  TestServer server({}, {"--chat-burst", "100000", "--client-bytes", std::to_string(kAllMayHold), "--login-seconds",
                         "3600", "--sign-in-seconds", "86400", "--frame-seconds", "3600"});
  const TestUser first = server.AddUser(), next = server.AddUser(), listener = server.AddUser();
  // A writer whose long name makes the lines pushed to the readers longer than his answers.
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(Account::New().Named(std::string(400, 'W'))),
                                                      cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  network::ChatMessageEvent line;
  line.set_channel(data::ChatChannelWorld);
  line.set_type(data::ChatMessageTypeText);
  line.set_content(Repeated("语", 80));  // as long as a line may be
  int flow = 1;
  // What one line takes as it is pushed, with the sender's card, and its answer to the writer.
  size_t pushed = 0, answered = 0;
  auto reader = std::make_unique<RawClient>(server, "chat_address");
  reader->SendRaw(SignInFrame<network::ChatLoginEvent>(listener, cmd::ChatLoginEvent));
  ASSERT_EQ(reader->AwaitReply(1), 0);
  const size_t streams = ServerConnections(server).size();
  writer.SendRaw(Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString()));
  ASSERT_EQ(writer.AwaitReply(flow), 0);
  while (pushed == 0) {
    Tcp::Poll(5ms);
    for (const MsgData& frame : reader->Frames()) {
      data::ChatBroadcastData pushedLine;
      if (frame.cmd != cmd::ChatNotification || !pushedLine.ParseFromString(frame.data)) continue;
      if (pushedLine.content() == line.content()) pushed = MsgHeader::HEADER_LENGTH + frame.data.size();
    }
  }
  for (const MsgData& frame : writer.Frames()) {
    if (frame.flow == flow) answered = MsgHeader::HEADER_LENGTH + frame.data.size();
  }
  reader.reset();
  while (ServerConnections(server).size() >= streams) Tcp::Poll(5ms);
  // The first is given each line before the next, in the order of their ids; their sign-ins are answered before the
  // others hold what they do.
  DeafClient cut(server, "chat_address");
  cut.Send(SignInFrame<network::ChatLoginEvent>(first, cmd::ChatLoginEvent));
  ASSERT_EQ(cut.AwaitReply(1), 0);
  DeafClient deaf(server, "chat_address");
  deaf.Send(SignInFrame<network::ChatLoginEvent>(next, cmd::ChatLoginEvent));
  ASSERT_EQ(deaf.AwaitReply(1), 0);
  // Each reader given the line holds it and its send, which the server counts at 448 bytes, and the writer holds his
  // frame as it waits for its turn, some 50 bytes beside it, and then his answer and its send: the others leave room
  // for the writer's and less than a reader's, and so a reader counted for the line is cut off, and one who is not
  // counted for it, nor the writer, is not.
  constexpr size_t kSend = 448, kWaiting = 64;
  const std::string said = Frame(cmd::ChatSendEvent, flow + 2, line.SerializeAsString());
  const size_t given = pushed + kSend, writes = said.size() + kWaiting + answered + kSend;
  const size_t room = (given + writes) / 2;
  const size_t each = (kAllMayHold - room) / kOthers;
  ASSERT_LT(writes + 64, given);
  ASSERT_LT(each, given);
  std::vector<std::unique_ptr<DeafClient>> others;
  for (int i = 0; i < kOthers; ++i) {
    const size_t holds = i == 0 ? kAllMayHold - room - each * (kOthers - 1) : each;
    others.push_back(std::make_unique<DeafClient>(server, "game_address"));
    others.back()->Send(Frame(cmd::HeartRequest, 1, std::string(holds - MsgHeader::HEADER_LENGTH, 'x'))
                            .substr(0, MsgHeader::HEADER_LENGTH));
    ASSERT_FALSE(AwaitCut(server, *others.back()));
  }
  writer.SendRaw(said);
  ASSERT_EQ(writer.AwaitReply(flow += 2), 0);
  // The line is pushed as the server is asked what its connections hold, if it has not been yet.
  const auto connections = ServerConnections(server);
  EXPECT_FALSE(connections.contains(cut.Port())) << "the first reader was not cut off";
  EXPECT_FALSE(connections.contains(deaf.Port())) << "the next reader held the line that the first let go of";
  for (const auto& other : others) EXPECT_FALSE(AwaitCut(server, *other));
  writer.SendRaw(Frame(cmd::ChatHeartEvent, flow + 2));
  EXPECT_EQ(writer.AwaitReply(flow + 2), 0);
}

TEST(Limits, PlayersWhoSignInAmongTheLinesOfABurstHaveEachOnceAndTheyAreKeptOverARestart) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ann = server.AddUser();
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);

  // Batches of lines, and a player who signs in amid each: those said before his sign-in that are kept are shown to
  // him by it, whether stored yet or not, and those after are pushed, so that he has the latest lines from some line
  // on, each once and in order.
  constexpr int kBatches = 8, kBatch = 40;
  std::vector<std::string> said;
  std::vector<TestUser> players;
  std::vector<std::unique_ptr<RawClient>> readers;
  for (int batch = 0; batch < kBatches; ++batch) {
    players.push_back(server.AddUser());
    readers.push_back(std::make_unique<RawClient>(server, "chat_address"));
  }
  int flow = 1;
  for (int batch = 0; batch < kBatches; ++batch) {
    std::string frames;
    for (int i = 0; i < kBatch; ++i) {
      network::ChatMessageEvent line;
      line.set_channel(data::ChatChannelWorld);
      line.set_type(data::ChatMessageTypeText);
      line.set_content(said.emplace_back(Format("burst {0}", said.size())));
      frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
    }
    writer.SendRaw(frames.substr(0, frames.size() / 2));
    readers[batch]->SendRaw(SignInFrame<network::ChatLoginEvent>(players[batch], cmd::ChatLoginEvent));
    writer.SendRaw(frames.substr(frames.size() / 2));
  }
  ASSERT_EQ(writer.AwaitReply(flow), 0);
  const auto expectLatest = [&](const RawClient& reader, const std::string& who) {
    const std::vector<std::string> lines = LinesPushedTo(reader, "burst");
    ASSERT_FALSE(lines.empty()) << who;
    const auto from = std::ranges::find(said, lines.front());
    EXPECT_EQ(lines, std::vector(from, said.end())) << who;
  };
  for (size_t i = 0; i < readers.size(); ++i) {
    ASSERT_EQ(readers[i]->AwaitReply(1), 0);
    readers[i]->SendRaw(Frame(cmd::ChatHeartEvent, 3));
    ASSERT_EQ(readers[i]->AwaitReply(3), 0);
    expectLatest(*readers[i], Format("reader {0}", i));
  }

  // A sign-in stores what waits, and the lines outlast the server.
  RawClient before(server, "chat_address");
  before.SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
  ASSERT_EQ(before.AwaitReply(1), 0);
  server.Restart();
  RawClient after(server, "chat_address");
  after.SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
  ASSERT_EQ(after.AwaitReply(1), 0);
  EXPECT_EQ(LinesPushedTo(after, "burst"), std::vector(said.end() - 30, said.end()));
}

TEST(Limits, AReaderWhoSignsInToChatAgainWhileHisOldConnectionIsOpenHasTheLinesThatWaitedThen) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ann = server.AddUser(), ron = server.AddUser();
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  // Another player keeps frames waiting for their turns, so that the lines wait to be pushed together.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  busy.Send(SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest));
  RawClient old(server, "chat_address");
  old.SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
  ASSERT_EQ(old.AwaitReply(1), 0);
  std::string beats;
  for (int i = 0, flow = 1; i < 1000; ++i) beats += Frame(cmd::HeartRequest, flow += 2);
  busy.Send(std::move(beats));

  // His client signs in again on a new connection as the lines are said, before the server has seen the old one go.
  std::vector<std::string> said;
  std::string frames;
  int flow = 1;
  for (int i = 0; i < 5; ++i) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    line.set_content(said.emplace_back(Format("again {0}", i)));
    frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
  }
  writer.SendRaw(std::move(frames));
  auto again = std::make_unique<RawClient>(server, "chat_address");
  again->SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
  ASSERT_EQ(again->AwaitReply(1), 0);
  ASSERT_EQ(writer.AwaitReply(flow), 0);
  again->SendRaw(Frame(cmd::ChatHeartEvent, 3));
  ASSERT_EQ(again->AwaitReply(3), 0);
  std::vector<std::string> had = LinesPushedTo(*again, "again");
  // Both of his connections gone, the old one with the new one's sign-in.
  again.reset();
  while (std::ssize(ServerConnections(server)) > 2) Tcp::Poll(5ms);
  // Each once, on the new connection or shown at his next sign-in.
  RawClient next(server, "chat_address");
  next.SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
  ASSERT_EQ(next.AwaitReply(1), 0);
  const std::vector<std::string> shown = LinesPushedTo(next, "again");
  had.insert(had.end(), shown.begin(), shown.end());
  EXPECT_EQ(had, said);
}

namespace {

/// Each of some writers says batches of world lines, each of the length given at least, all at once.
void TheLinesOfManySendersAtOnceComeInOrder(int kBatches, int kBatch, size_t length) {
  TestServer server({}, {"--chat-burst", "100000"});
  const auto said = [length](int writer, int line) {
    std::string content = Format("said {0} {1}", writer, line);
    content.resize(std::max(length, content.size()), 'x');
    return content;
  };
  const TestUser ron = server.AddUser();
  RawClient reader(server, "chat_address");
  reader.SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
  ASSERT_EQ(reader.AwaitReply(1), 0);
  constexpr int kWriters = 4;
  std::vector<std::unique_ptr<RawClient>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(std::make_unique<RawClient>(server, "chat_address"));
    writers.back()->SendRaw(SignInFrame<network::ChatLoginEvent>(server.AddUser(), cmd::ChatLoginEvent));
    ASSERT_EQ(writers.back()->AwaitReply(1), 0);
  }

  // Another player keeps frames waiting for their turns throughout, so that the lines wait to be pushed together.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  busy.Send(SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest));
  int busyFlow = 1;

  // Each writer sends a batch at once, all of them before any is answered, so that their lines are pushed together.
  int lastFlow = 1;
  for (int batch = 0; batch < kBatches; ++batch) {
    std::string beats;
    for (int i = 0; i < 1000; ++i) beats += Frame(cmd::HeartRequest, busyFlow += 2);
    busy.Send(std::move(beats));
    const int firstFlow = lastFlow + 2;
    for (int w = 0; w < kWriters; ++w) {
      std::string frames;
      int flow = firstFlow;
      for (int i = 0; i < kBatch; ++i, flow += 2) {
        network::ChatMessageEvent line;
        line.set_channel(data::ChatChannelWorld);
        line.set_type(data::ChatMessageTypeText);
        line.set_content(said(w, batch * kBatch + i));
        frames += Frame(cmd::ChatSendEvent, flow, line.SerializeAsString());
      }
      writers[w]->SendRaw(std::move(frames));
    }
    lastFlow = firstFlow + 2 * (kBatch - 1);
    for (auto& writer : writers) ASSERT_EQ(writer->AwaitReply(lastFlow), 0);
  }
  // A heartbeat of each, which follows all that was pushed to him before.
  const int beat = lastFlow + 2;
  reader.SendRaw(Frame(cmd::ChatHeartEvent, 3));
  ASSERT_EQ(reader.AwaitReply(3), 0);
  for (auto& writer : writers) {
    writer->SendRaw(Frame(cmd::ChatHeartEvent, beat));
    ASSERT_EQ(writer->AwaitReply(beat), 0);
  }

  // The reader has all lines once, each writer's in his order, and each writer the same but for his own.
  const std::vector<std::string> all = LinesPushedTo(reader, "said");
  ASSERT_EQ(std::ssize(all), kWriters * kBatches * kBatch);
  for (int w = 0; w < kWriters; ++w) {
    std::vector<std::string> his;
    std::ranges::copy_if(all, std::back_inserter(his),
                         [&](const std::string& line) { return line.starts_with(Format("said {0} ", w)); });
    for (int i = 0; i < std::ssize(his); ++i) ASSERT_EQ(his[i], said(w, i)) << "writer " << w;
    std::vector<std::string> others;
    std::ranges::copy_if(all, std::back_inserter(others),
                         [&](const std::string& line) { return !line.starts_with(Format("said {0} ", w)); });
    EXPECT_EQ(LinesPushedTo(*writers[w], "said"), others) << "writer " << w;
    // Every line of his is answered once, after the others' lines that were answered before he sent it, and all
    // pushes came before his heartbeat's reply.
    std::map<int, int> answers;
    bool beaten = false;
    int pushed = 0;
    for (const MsgData& frame : writers[w]->Frames()) {
      if (frame.flow == beat) beaten = true;
      if (frame.flow == 0) EXPECT_FALSE(beaten) << "writer " << w << " was pushed a line after his heartbeat";
      data::ChatBroadcastData line;
      if (frame.flow == 0 && line.ParseFromString(frame.data) && line.content().starts_with("said")) ++pushed;
      if (frame.flow > 1 && frame.flow < beat) {
        EXPECT_EQ(frame.responseCode, 0);
        ++answers[frame.flow];
        const int batch = (frame.flow - 3) / (2 * kBatch);
        EXPECT_GE(pushed, (kWriters - 1) * kBatch * batch) << "writer " << w << ", flow " << frame.flow;
      }
    }
    EXPECT_EQ(std::ssize(answers), kBatches * kBatch) << "writer " << w;
    EXPECT_TRUE(std::ranges::all_of(answers, [](const auto& answer) { return answer.second == 1; })) << w;
  }
}

}  // namespace

TEST(Limits, TheLinesOfManySendersAtOnceComeToEachOfThemOnceEachInTheOrderOfAllAheadOfHisAnswers) {
  // Short lines in many batches, and the longest lines that the client sends in batches whose lines, pushed together,
  // fill more than one of the rooms that hold them.
  struct Case {
    int batches, batch;
    size_t length;
  };
  for (const Case& burst :
       {Case{.batches = 30, .batch = 3, .length = 0}, Case{.batches = 2, .batch = 400, .length = 100}}) {
    SCOPED_TRACE(Format("{0} batches of {1}", burst.batches, burst.batch));
    TheLinesOfManySendersAtOnceComeInOrder(burst.batches, burst.batch, burst.length);
  }
}

TEST(Limits, AReplyFollowsEveryWorldLineAnsweredBeforeItsRequestWhoeverHandedTheLinesOn) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ron = server.AddUser(), ann = server.AddUser(), bob = server.AddUser();
  RawClient reader(server, "chat_address"), annChat(server, "chat_address"), bobChat(server, "chat_address");
  const std::pair<RawClient*, const TestUser*> signIns[] = {{&reader, &ron}, {&annChat, &ann}, {&bobChat, &bob}};
  for (const auto& [client, user] : signIns) {
    client->SendRaw(SignInFrame<network::ChatLoginEvent>(*user, cmd::ChatLoginEvent));
    ASSERT_EQ(client->AwaitReply(1), 0);
  }
  // Another player keeps frames waiting for their turns, so that the lines wait to be pushed together and what each
  // user is owed of them goes ahead of his replies.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  busy.Send(SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest));
  int busyFlow = 1;

  // A line of Ann's, which the reader's next reply hands on and pushes to him; then one of Bob's, which Bob's own
  // reply hands on behind what Bob is owed, and which the reader, who has seen it answered, is owed as well.
  std::vector<std::string> answered;
  std::map<int, size_t> answeredBefore;  ///< Of each of the reader's heartbeats.
  int annFlow = 1, bobFlow = 1, readerFlow = 1;
  const auto say = [&](RawClient& writer, int& flow) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    line.set_content(Format("owed {0}", answered.size()));
    writer.SendRaw(Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString()));
    ASSERT_EQ(writer.AwaitReply(flow), 0);
    answered.push_back(line.content());
  };
  const auto beat = [&] {
    reader.SendRaw(Frame(cmd::ChatHeartEvent, readerFlow += 2));
    answeredBefore[readerFlow] = answered.size();
    ASSERT_EQ(reader.AwaitReply(readerFlow), 0);
  };
  for (int round = 0; round < 20; ++round) {
    std::string beats;
    for (int i = 0; i < 5000; ++i) beats += Frame(cmd::HeartRequest, busyFlow += 2);
    busy.Send(std::move(beats));
    say(annChat, annFlow);
    beat();
    say(bobChat, bobFlow);
    beat();
  }

  size_t pushed = 0;
  for (const MsgData& frame : reader.Frames()) {
    if (const auto before = answeredBefore.find(frame.flow); before != answeredBefore.end()) {
      EXPECT_GE(pushed, before->second) << "the reply to heartbeat " << frame.flow;
    }
    data::ChatBroadcastData line;
    if (frame.flow != 0 || frame.cmd != cmd::ChatNotification || !line.ParseFromString(frame.data)) continue;
    if (!line.content().starts_with("owed")) continue;  // the kept lines that his sign-in shows
    ASSERT_LT(pushed, answered.size());
    EXPECT_EQ(line.content(), answered[pushed++]);
  }
  EXPECT_EQ(pushed, answered.size());
}

TEST(Limits, ACountrysLinesSaidTogetherGoToItsReadersAloneInOneGroupInOrderWithTheWorldsAndAheadOfTheirReplies) {
  TestServer server;
  const auto signIn = [&](RawClient& client, const TestUser& user, const std::string& country) {
    network::ChatLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    login.set_country(country);
    client.SendRaw(Frame(cmd::ChatLoginEvent, 1, login.SerializeAsString()));
    ASSERT_EQ(client.AwaitReply(1), 0);
  };
  constexpr int kReaders = 20, kGermans = 3, kLines = 10;  // as many as a sender may say at once in each channel
  std::vector<std::unique_ptr<RawClient>> germans, french, writers;
  for (const auto& [readers, country] : {std::pair(&germans, "DE"), std::pair(&french, "FR")}) {
    for (int i = 0; i < kReaders; ++i) {
      readers->push_back(std::make_unique<RawClient>(server, "chat_address"));
      signIn(*readers->back(), server.AddUser(), country);
    }
  }
  // Three Germans and a Frenchman say a burst of country lines each, and later another, each of its lines after a
  // world line of his.
  for (int w = 0; w <= kGermans; ++w) {
    writers.push_back(std::make_unique<RawClient>(server, "chat_address"));
    signIn(*writers.back(), server.AddUser(), w < kGermans ? "DE" : "FR");
  }
  const auto lineOf = [](int w, int i, bool world) { return Format("{0} {1} {2}", world ? "world" : "country", w, i); };
  // Another player keeps frames waiting for their turns, so that the lines wait to be pushed together and what each
  // reader is owed of them goes ahead of his replies.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  busy.Send(SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest));
  int busyFlow = 1;
  int flow = 1;
  const auto sayAll = [&](bool withWorld) {
    std::string beats;
    for (int i = 0; i < 5000; ++i) beats += Frame(cmd::HeartRequest, busyFlow += 2);
    busy.Send(std::move(beats));
    const int firstFlow = flow;
    for (int w = 0; w <= kGermans; ++w) {
      std::string frames;
      flow = firstFlow;
      for (int i = 0; i < kLines; ++i) {
        for (const bool world : {true, false}) {
          if (world && !withWorld) continue;
          network::ChatMessageEvent line;
          line.set_channel(world ? data::ChatChannelWorld : data::ChatChannelCountry);
          line.set_type(data::ChatMessageTypeText);
          line.set_content(lineOf(w, withWorld ? kLines + i : i, world));
          frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
        }
      }
      writers[w]->SendRaw(std::move(frames));
    }
    for (auto& writer : writers) ASSERT_EQ(writer->AwaitReply(flow), 0);
  };
  // What each has been pushed of the lines said, in their order, and of his replies the flows.
  const auto heard = [](const RawClient& reader) {
    std::vector<std::string> lines;
    for (const MsgData& frame : reader.Frames()) {
      data::ChatBroadcastData line;
      if (frame.flow != 0) lines.push_back(Format("reply {0}", frame.flow));
      if (frame.flow != 0 || frame.cmd != cmd::ChatNotification || !line.ParseFromString(frame.data)) continue;
      if (!line.content().starts_with("world") && !line.content().starts_with("country")) continue;
      EXPECT_EQ(line.channel(),
                line.content().starts_with("world") ? data::ChatChannelWorld : data::ChatChannelCountry);
      lines.push_back(line.content());
    }
    return lines;
  };
  // Of those, the lines of one writer.
  const auto of = [](const std::vector<std::string>& lines, int w) {
    std::vector<std::string> his;
    std::ranges::copy_if(lines, std::back_inserter(his), [w](const std::string& line) {
      return !line.starts_with("reply") && Strings::Split(line, ' ').at(1) == std::to_string(w);
    });
    return his;
  };

  // The country lines alone, which reach the readers as no reply of theirs is asked for: in a group or a few, however
  // many readers they have, where each line went to each reader on its own.
  TakeServerTurns(server);  // what the sign-ins cost
  sayAll(false);
  const auto linesOf = [&](const RawClient& reader) {
    return std::ranges::count_if(heard(reader), [](const std::string& line) { return !line.starts_with("reply"); });
  };
  for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
       std::ranges::any_of(germans, [&](const auto& reader) { return linesOf(*reader) < kGermans * kLines; });) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    Tcp::Poll(10ms);
  }
  const ServerTurns turns = TakeServerTurns(server);
  EXPECT_GE(turns.groups, 1);
  EXPECT_LE(turns.groups, std::ssize(writers));

  // Then each with a world line before each, once they may, and a heartbeat of each reader once all are answered,
  // whose reply follows all of them.
  server.Advance(1h);
  server.CatchUp();
  sayAll(true);
  const auto beat = [](RawClient& reader, int flow) {
    reader.SendRaw(Frame(cmd::ChatHeartEvent, flow));
    ASSERT_EQ(reader.AwaitReply(flow), 0);
  };
  for (auto& reader : germans) beat(*reader, 3);
  for (auto& reader : french) beat(*reader, 3);
  for (auto& writer : writers) beat(*writer, flow + 2);
  const auto saidBy = [&](int w, bool withCountry) {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines && withCountry; ++i) lines.push_back(lineOf(w, i, false));
    for (int i = kLines; i < 2 * kLines; ++i) {
      lines.push_back(lineOf(w, i, true));
      if (withCountry) lines.push_back(lineOf(w, i, false));
    }
    return lines;
  };
  const auto lastIsReply = [](const std::vector<std::string>& lines, int flow) {
    return !lines.empty() && lines.back() == Format("reply {0}", flow);
  };
  // Every German has all lines of the Germans and the world lines of the Frenchman, in one order for all of them.
  const std::vector<std::string> first = heard(*germans.front());
  EXPECT_TRUE(lastIsReply(first, 3));
  for (int w = 0; w <= kGermans; ++w) EXPECT_EQ(of(first, w), saidBy(w, w < kGermans)) << "writer " << w;
  for (const auto& reader : germans) EXPECT_EQ(heard(*reader), first);
  // The French have the world's lines and the Frenchman's, each writer's in his order, and no German's country line.
  for (const auto& reader : french) {
    const std::vector<std::string> lines = heard(*reader);
    EXPECT_TRUE(lastIsReply(lines, 3));
    for (int w = 0; w <= kGermans; ++w) EXPECT_EQ(of(lines, w), saidBy(w, w == kGermans)) << "writer " << w;
  }
  // Each writer has the others' lines of his country and of the world, and none of his own.
  for (int w = 0; w <= kGermans; ++w) {
    const std::vector<std::string> lines = heard(*writers[w]);
    EXPECT_TRUE(lastIsReply(lines, flow + 2)) << "writer " << w;
    EXPECT_TRUE(of(lines, w).empty()) << "writer " << w;
    for (int other = 0; other <= kGermans; ++other) {
      if (other == w) continue;
      const bool sameCountry = (w < kGermans) == (other < kGermans);
      EXPECT_EQ(of(lines, other), saidBy(other, sameCountry)) << "writer " << w << " of " << other;
    }
  }
}

TEST(Limits, AReaderWhoLeavesChatAmongTheLinesOfABurstHasEachOnceWhenHeComesBack) {
  TestServer server({}, {"--chat-burst", "100000"});
  const TestUser ann = server.AddUser(), ron = server.AddUser();
  RawClient writer(server, "chat_address");
  writer.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(writer.AwaitReply(1), 0);
  // Another player keeps frames waiting for their turns, so that the lines wait to be pushed together.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  busy.Send(SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest));
  int busyFlow = 1;

  // In each round the reader signs in, lines are said, his heartbeat has those so far pushed to him ahead of the
  // others, and he leaves: fewer lines in all than the world keeps, so that he has each, pushed or shown, once.
  constexpr int kRounds = 5, kBatch = 5;
  std::vector<std::string> said, had;
  int flow = 1;
  for (int round = 0; round < kRounds; ++round) {
    {
      RawClient reader(server, "chat_address");
      reader.SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
      ASSERT_EQ(reader.AwaitReply(1), 0);
      std::string beats;
      for (int i = 0; i < 1000; ++i) beats += Frame(cmd::HeartRequest, busyFlow += 2);
      busy.Send(std::move(beats));
      std::string frames;
      for (int i = 0; i < kBatch; ++i) {
        network::ChatMessageEvent line;
        line.set_channel(data::ChatChannelWorld);
        line.set_type(data::ChatMessageTypeText);
        line.set_content(said.emplace_back(Format("back {0}", said.size())));
        frames += Frame(cmd::ChatSendEvent, flow += 2, line.SerializeAsString());
      }
      writer.SendRaw(std::move(frames));
      ASSERT_EQ(writer.AwaitReply(flow), 0);
      reader.SendRaw(Frame(cmd::ChatHeartEvent, 3));
      ASSERT_EQ(reader.AwaitReply(3), 0);
      const std::vector<std::string> lines = LinesPushedTo(reader, "back");
      had.insert(had.end(), lines.begin(), lines.end());
    }
    // Gone before he signs in again.
    while (std::ssize(ServerConnections(server)) > 2) Tcp::Poll(5ms);
  }
  RawClient reader(server, "chat_address");
  reader.SendRaw(SignInFrame<network::ChatLoginEvent>(ron, cmd::ChatLoginEvent));
  ASSERT_EQ(reader.AwaitReply(1), 0);
  const std::vector<std::string> lines = LinesPushedTo(reader, "back");
  had.insert(had.end(), lines.begin(), lines.end());
  EXPECT_EQ(had, said);
}

TEST(Limits, AWorldLineSaidOnceARenameIsAnsweredShowsTheNewNameThoughTheLinesBeforeItWait) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().Named("Elmsworth")), bob = server.AddUser();
  RawClient annGame(server, "game_address"), annChat(server, "chat_address"), bobChat(server, "chat_address");
  annGame.SendRaw(SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest));
  ASSERT_EQ(annGame.AwaitReply(1), 0);
  annChat.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(annChat.AwaitReply(1), 0);
  bobChat.SendRaw(SignInFrame<network::ChatLoginEvent>(bob, cmd::ChatLoginEvent));
  ASSERT_EQ(bobChat.AwaitReply(1), 0);
  // Another player keeps frames waiting for their turns, so that the lines wait to be pushed together.
  const TestUser busyUser = server.AddUser();
  DeafClient busy(server, "game_address");
  std::string beats = SignInFrame<network::TokenLoginEvent>(busyUser, cmd::TokenLoginRequest);
  for (int flow = 3; flow < 4000; flow += 2) beats += Frame(cmd::HeartRequest, flow);
  busy.Send(std::move(beats));

  const auto say = [&](int flow, const std::string& text) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelWorld);
    line.set_type(data::ChatMessageTypeText);
    line.set_content(text);
    annChat.SendRaw(Frame(cmd::ChatSendEvent, flow, line.SerializeAsString()));
    ASSERT_EQ(annChat.AwaitReply(flow), 0);
  };
  say(3, "before");
  network::UpdateNicknameEvent rename;
  rename.set_nickname("Fernwood");
  annGame.SendRaw(Frame(cmd::UpdateNickname, 3, rename.SerializeAsString()));
  ASSERT_EQ(annGame.AwaitReply(3), 0);
  say(5, "after");
  bobChat.SendRaw(Frame(cmd::ChatHeartEvent, 3));
  ASSERT_EQ(bobChat.AwaitReply(3), 0);

  std::map<std::string, std::string> namesShown;
  for (const MsgData& frame : bobChat.Frames()) {
    data::ChatBroadcastData line;
    if (frame.flow == 0 && frame.cmd == cmd::ChatNotification && line.ParseFromString(frame.data) &&
        (line.content() == "before" || line.content() == "after")) {
      namesShown[line.content()] = line.playerdata().nickname();
    }
  }
  // A line shows its sender as he is when it goes out: the one before the rename may wait until after it.
  ASSERT_EQ(namesShown.size(), 2u);
  EXPECT_THAT(namesShown["before"], testing::AnyOf("Elmsworth", "Fernwood"));
  EXPECT_EQ(namesShown["after"], "Fernwood");
}

// Connections that do not sign in

TEST(Limits, AConnectionThatStaysQuietWithoutSigningInIsCutOff) {
  TestServer server({}, {"--login-seconds", "1"});
  const TestUser ann = server.AddUser();
  struct Quiet {
    const char* behaviour;
    const char* service;
    std::string first;  ///< What it sends at once.
    bool heartbeats;    ///< Whether it then sends a heartbeat every 300 ms, as an honest client waits at a screen.
    bool cut;
  };
  const Quiet rows[] = {
      {"a silent game connection", "game_address", "", false, true},
      {"a silent chat connection", "chat_address", "", false, true},
      {"a connection that sends half a frame", "game_address", Frame(cmd::HeartRequest, 1).substr(0, 9), false, true},
      {"a connection that sends a heartbeat and stops", "game_address", Frame(cmd::HeartRequest, 1), false, true},
      {"a game connection that sends heartbeats", "game_address", "", true, false},
      {"a chat connection that sends heartbeats", "chat_address", "", true, false},
      {"a game connection that signs in", "game_address",
       SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest), false, false},
      {"a chat connection that signs in", "chat_address",
       SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent), false, false},
  };
  std::vector<std::unique_ptr<DeafClient>> clients;
  for (const Quiet& row : rows) {
    clients.push_back(std::make_unique<DeafClient>(server, row.service));
    if (!row.first.empty()) clients.back()->Send(row.first);
  }
  // Those that send heartbeats go on until the others are cut off, whose times began with theirs, and for thrice
  // the time at least.
  const auto start = std::chrono::steady_clock::now();
  int flow = 1;
  const auto awaited = [&] {
    const auto connections = ServerConnections(server);
    for (size_t i = 0; i < std::size(rows); ++i) {
      if (rows[i].cut && connections.contains(clients[i]->Port())) return false;
    }
    return std::chrono::steady_clock::now() - start >= 3s;
  };
  while (!awaited()) {
    for (size_t i = 0; i < std::size(rows); ++i) {
      if (!rows[i].heartbeats) continue;
      const bool chat = std::string_view(rows[i].service) == "chat_address";
      clients[i]->Send(Frame(chat ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest}, flow += 2));
    }
    for (int wait = 0; wait < 30; ++wait) Tcp::Poll(10ms);
  }
  const auto connections = ServerConnections(server);
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(!connections.contains(clients[i]->Port()), rows[i].cut) << rows[i].behaviour;
}

TEST(Limits, OneAddressHoldsNoMoreConnectionsThanItMayAndAnotherStillSignsIn) {
  constexpr int kMost = 20, kOpened = 30;
  TestServer server({}, {"--connections-per-address", std::to_string(kMost)});
  const TestUser ann = server.AddUser();
  std::vector<int> sockets;
  for (int i = 0; i < kOpened; ++i)
    sockets.push_back(ConnectFrom("127.0.0.2", AddressOf(server, i % 2 ? "chat_address" : "game_address").port));
  int held = 0, refused = 0;
  const auto deadline = std::chrono::steady_clock::now() + kHanging;
  while (held + refused < kOpened && std::chrono::steady_clock::now() < deadline) {
    const auto connections = ServerConnections(server);
    held = static_cast<int>(
        std::ranges::count_if(sockets, [&](int socket) { return connections.contains(LocalPortOf(socket)); }));
    refused = static_cast<int>(std::ranges::count_if(sockets, IsClosedByPeer));
  }
  EXPECT_EQ(held, kMost);
  EXPECT_EQ(refused, kOpened - kMost);

  RawClient player(server, "game_address");
  player.SendRaw(SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest));
  EXPECT_EQ(player.AwaitReply(1), 0) << "from another address";
  // A closed connection makes room for another.
  const auto connections = ServerConnections(server);
  const auto heldOne =
      std::ranges::find_if(sockets, [&](int socket) { return connections.contains(LocalPortOf(socket)); });
  ASSERT_NE(heldOne, sockets.end());
  const int freedPort = LocalPortOf(*heldOne);
  ::close(*heldOne);
  sockets.erase(heldOne);
  while (ServerConnections(server).contains(freedPort)) std::this_thread::sleep_for(10ms);
  sockets.push_back(ConnectFrom("127.0.0.2", AddressOf(server, "game_address").port));
  const int newPort = LocalPortOf(sockets.back());
  while (!ServerConnections(server).contains(newPort) && !IsClosedByPeer(sockets.back()))
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(IsClosedByPeer(sockets.back()));
  for (const int socket : sockets) ::close(socket);
}

// 2. Slow web clients

/// A socket of the web port that sends its request piece by piece.
class SlowClient {
 public:
  SlowClient(TestServer& server, const std::string& source, std::vector<std::string> pieces)
      : socket_(ConnectFrom(source, std::stoi(server.Address().substr(server.Address().rfind(':') + 1)))),
        pieces_(std::move(pieces)) {}
  ~SlowClient() { ::close(socket_); }

  /// Sends the next piece, if any is left.
  void Trickle() {
    if (next_ < pieces_.size()) ::send(socket_, pieces_[next_].data(), pieces_[next_].size(), MSG_NOSIGNAL);
    ++next_;
  }
  /// Whether the server has closed it, having answered or not.
  bool IsClosed() {
    char byte = 0;
    while (!closed_) {
      const ssize_t count = ::recv(socket_, &byte, 1, MSG_DONTWAIT);
      if (count > 0) continue;
      closed_ = count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      if (!closed_) break;
    }
    return closed_;
  }

 private:
  int socket_ = -1;
  std::vector<std::string> pieces_;
  size_t next_ = 0;
  bool closed_ = false;
};

std::vector<std::string> SlowHeader() {
  std::vector<std::string> pieces = {"POST /api/v1/auth/login HTTP/1.1\r\n"};
  for (int i = 0; i < 1000; ++i) pieces.push_back(Format("X-Slow-{0}: 1\r\n", i));
  return pieces;
}

std::vector<std::string> SlowBody() {
  std::vector<std::string> pieces = {"POST /api/v1/auth/login HTTP/1.1\r\nContent-Length: 1000\r\n\r\n"};
  for (int i = 0; i < 1000; ++i) pieces.push_back(" ");
  return pieces;
}

TEST(Limits, SlowAndSilentWebClientsHoldBackNoLoginAndAreClosed) {
  TestServer server({}, {"--web-request-seconds", "5"});
  struct Crowd {
    const char* attack;
    int addresses;  ///< 127.0.0.2 and on; the login comes from 127.0.0.1.
    int triples;    ///< Of a slow header, a slow body and a silent client.
  };
  const Crowd crowds[] = {
      {"as many as the server serves at once, but for the login, from four addresses", 4, 21},
      {"more than the server serves at once, from one address", 1, 25},
  };
  for (const Crowd& crowd : crowds) {
    std::vector<std::unique_ptr<SlowClient>> clients;
    for (int i = 0; i < crowd.triples * 3; ++i) {
      const std::string source = Format("127.0.0.{0}", 2 + i % crowd.addresses);
      const auto pieces = i % 3 == 0 ? SlowHeader() : i % 3 == 1 ? SlowBody() : std::vector<std::string>{};
      clients.push_back(std::make_unique<SlowClient>(server, source, pieces));
    }
    const auto closed = [&] {
      return std::ranges::count_if(clients, [](const auto& client) { return client->IsClosed(); });
    };
    // Once a request of a connection that came after them is answered, the server has taken them in, or closed those
    // beyond their address's share.
    ASSERT_TRUE(Http::Fetch({server.Address() + "/api/v1/tool/check-version/", "GET", {}, {}, kHanging}).Ok());
    const long refused = closed();
    const Json form = Json::Object{{"user_id", 0}, {"equipment_identity", crowd.attack}, {"nickname", "Ann"}};
    const HttpCall login({server.Address() + "/api/v1/auth/login", "POST", {}, form.Dump(), kHanging});
    // They go on trickling, one piece every half second, until the server closes them. A login that waited behind
    // them would be answered once the server had closed some, when their time ran out.
    std::optional<long> closedBeforeTheAnswer;
    for (const auto deadline = std::chrono::steady_clock::now() + kHanging;
         std::chrono::steady_clock::now() < deadline;) {
      for (const auto& client : clients) client->Trickle();
      if (!closedBeforeTheAnswer && login.Done()) closedBeforeTheAnswer = closed();
      if (login.Done() && closed() == std::ssize(clients)) break;
      std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(closedBeforeTheAnswer) << crowd.attack;
    EXPECT_EQ(*closedBeforeTheAnswer, refused) << "the login waited behind the slow clients " << crowd.attack;
    EXPECT_EQ(Json::Parse(login.Response().body)["code"].AsInt(), 0) << crowd.attack;
    EXPECT_TRUE(std::ranges::all_of(clients, [](const auto& client) { return client->IsClosed(); }))
        << "a slow client was let go on " << crowd.attack;
  }
}

TEST(Limits, ASilentWebClientDoesNotHoldUpTheServersEnd) {
  const Files::TempFolder folder;
  ChildProcess server({Folders::Program() / "vuzi-server", "--data-dir", folder / "data", "--port", "0",
                       "--web-request-seconds", "3600"});
  const std::string listening = server.ReadLine(60s).value_or("");
  ASSERT_THAT(listening, testing::HasSubstr("Listening on http://127.0.0.1:"));
  const int port = std::stoi(listening.substr(listening.rfind(':') + 1));
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Taken in by the server before a request of a connection that came later is answered.
  ASSERT_TRUE(Http::Fetch({Format("http://127.0.0.1:{0}/api/v1/tool/check-version/", port)}).Ok());
  ::kill(server.Id(), SIGTERM);
  EXPECT_EQ(server.Wait(kHanging), 0) << "the server waited for the silent client";
  ::close(silent);
}

/// A bound of 0 waiting applications would refuse every application, where 0 means no limit for the counts of new
/// accounts: the server does not start with it, and says which switch it refuses.
TEST(Limits, NoWaitingApplicationsAtAllIsRefusedAtStartUp) {
  const Files::TempFolder folder;
  for (const std::string bound : {"--applications-per-player", "--applications-per-guild"}) {
    ChildProcess server({Folders::Program() / "vuzi-server", "--data-dir", folder / "data", "--port", "0", bound, "0"},
                        ChildProcess::Capture::OutputAndErrors);
    std::string said;
    for (std::optional<std::string> line; !Strings::Contains(said, "Listening") && (line = server.ReadLine(kHanging));)
      said += *line + "\n";
    EXPECT_THAT(said, testing::HasSubstr(bound)) << said;
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("Listening"))) << said;
    EXPECT_NE(server.End(), 0) << bound;
  }
}

// 3. Chat lines

network::ChatMessageEvent Line(data::ChatChannel channel, const std::string& content, uint32_t to = 0) {
  network::ChatMessageEvent line;
  line.set_channel(channel);
  line.set_type(data::ChatMessageTypeText);
  line.set_content(content);
  line.set_destuserid(to);
  line.set_timestamp(1);
  return line;
}

std::string Times(size_t count, const std::string& piece) { return Repeated(piece, count); }

TEST(Limits, AChatLineIsNoLongerThanTheClientSends) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  Befriend(ann, bob);
  // The client cuts a line to 100 characters of an input row of 240 bytes, then masks its block words with "***".
  const std::pair<std::string, bool> lines[] = {
      {Times(100, "a"), true},
      {Times(101, "a"), false},
      {Times(80, "语"), true},         // 240 bytes
      {Times(80, "语") + "a", false},  // 241
      {Times(40, "***"), true},        // forty words of two characters, masked
      {Times(40, "***") + Times(61, "a"), false},
      {Times(100, "***"), true},  // a hundred words of one character, masked: the longest line, of 300 bytes
      {Times(100, "***") + "a", false},
      {Times(1 << 20, "a"), false},
  };
  for (const auto channel : {data::ChatChannelWorld, data::ChatChannelPrivateChat}) {
    for (const auto& [content, fits] : lines) {
      const int code = ann.Try(cmd::ChatSendEvent, Line(channel, content, bob.Id()));
      EXPECT_EQ(code, fits ? 0 : network::StatusRequestError)
          << channel << ": " << Utf8::Length16(content) << " characters, " << content.size() << " bytes";
    }
  }
  const auto history = bob.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData);
  ASSERT_EQ(history.data().list_size(), 1);
  EXPECT_EQ(history.data().list(0).chat_size(), 4);
}

/// The note of a request for help and of a friendly match, which the guild hands to every member at login.
TEST(Limits, AGuildNoteIsNoLongerThanItsInputRow) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10));
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name("Acorns");
  founding.mutable_data()->set_language(102);
  founding.mutable_data()->set_icon(4);
  ann.Ask(cmd::CreateGuild, founding);
  // Sixty characters of four bytes at most; the last of each list is taken, and leaves a request open.
  const std::pair<std::string, int> notes[] = {
      {Times(1 << 20, "a"), network::StatusRequestError},
      {Times(60, "語") + Times(61, "a"), network::StatusRequestError},
      {Times(60, "😀"), network::StatusSuccess},
  };
  for (const auto& [note, code] : notes) {
    network::GuildRequestHelpEvent ask;
    ask.set_content(note);
    EXPECT_EQ(ann.Try(cmd::RequestGuildHelp, ask), code) << note.size() << " bytes";
    network::FriendMatchEvent invitation;
    invitation.set_content(note);
    EXPECT_EQ(ann.Try(cmd::FriendMatchEvent, invitation), code) << note.size() << " bytes";
  }
}

TEST(Limits, StoredHistoryTooLongForAReplyIsMendedWithoutLosingGoodLines) {
  TestServer server({}, {"--chat-burst", "1000"});
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  // As a server without the limit kept twenty lines from a friend, half of them far too long.
  Befriend(ann, bob);
  server::PrivateChatSaveData saved;
  saved.set_userid(bob.Id());
  data::PrivateChatItem& partner = *saved.add_list();
  partner.set_userid(ann.Id());
  for (int i = 0; i < 20; ++i) {
    data::FriendChatItem& line = *partner.add_chat();
    line.set_messages(i % 2 ? "hello" : std::string(200'000, 'x'));
    line.set_time(i);
  }
  bob.Edit<server::PrivateChatSaveData>([&](auto& record) { record = saved; });
  server::GuildChatSaveData guild;
  guild.set_guildid("g1");
  guild.add_list()->set_content(std::string(200'000, 'x'));
  guild.add_list()->set_content("welcome");
  server.Write("g1", guild);
  server.Restart();

  const auto history = bob.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData);
  ASSERT_EQ(history.data().list_size(), 1);
  EXPECT_EQ(history.data().list(0).chat_size(), 10);
  EXPECT_LT(bob.Read<server::PrivateChatSaveData>().ByteSizeLong(), 1000u) << "the mend was not kept";
  bob.Edit<SavedGame>([](SavedGame& game) { game.mutable_base()->set_guildid("g1"); });
  const auto lines = bob.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat);
  ASSERT_EQ(lines.list_size(), 1);
  EXPECT_EQ(lines.list(0).content(), "welcome");

  // However many lines come, the history keeps the latest of each conversation.
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(ann.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, Times(240, "a").substr(0, 100), bob.Id())),
              0);
  }
  const auto full = bob.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData);
  EXPECT_EQ(full.data().list(0).chat_size(), 100);
}

// 4. Feedback and uploaded logs

class SupportTest : public testing::Test {
 protected:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  int Feedback(const TestUser& named, const Headers& headers, const std::string& message = "More ferns") {
    network::FeedbackRequest request;
    request.set_userid(named.Id());
    request.mutable_data()->set_content(message);
    request.mutable_data()->set_contactdetails("ann@example.org");
    return Http::Fetch({server.Address() + "/api/v1/tool/feedback", "POST", headers, request.SerializeAsString()})
        .status;
  }

  int Upload(const std::string& key, size_t bytes, const Headers& headers = {}) {
    const std::string address = server.Address() + "/storage/logs/vrx/log/game_log/" + key;
    return Http::Fetch({address, "PUT", headers, std::string(bytes, 'z')}).status;
  }

  static Headers TokenOf(const TestUser& user) { return {{"Authorization", "Bearer " + user.Token()}}; }

  static int Replies(const TestUser& user) {
    const auto mails = user.Read<data::MailData>().list();
    return static_cast<int>(std::ranges::count(mails, data::MailTypeFeedback, &data::MailItem::type));
  }

  TestServer server{{}, {"--log-file-bytes", "1000", "--log-quota-bytes", "3000", "--log-disk-bytes", "5100"}};
  TestUser ann = server.AddUser(), bob = server.AddUser();
};

TEST_F(SupportTest, FeedbackIsKeptInThePlayersNameOnlyWhenItIsHis) {
  constexpr int kOk = 200, kRefused = 400;
  EXPECT_EQ(Feedback(ann, TokenOf(bob)), kRefused) << "in Ann's name with Bob's token";
  EXPECT_EQ(Feedback(ann, {{"Authorization", "Bearer 1.guess"}}), kRefused) << "with a made-up token";
  EXPECT_EQ(Feedback(ann, {}), kOk) << "without a token, while Ann is away";
  EXPECT_EQ(Feedback(ann, TokenOf(ann), std::string(301, 'a')), kRefused) << "longer than the form takes";
  EXPECT_EQ(ann.Read<server::FeedbackSaveData>().list_size(), 0);
  EXPECT_EQ(Replies(ann), 0);
  EXPECT_EQ(server.Read<server::FeedbackSaveData>("0").list_size(), 1) << "the stranger's message is kept apart";

  EXPECT_EQ(Feedback(ann, TokenOf(ann), std::string(300, 'a')), kOk);
  // The client's form sends no token: a connection that has signed in from the same address stands for it.
  RawClient game(server, "game_address");
  game.SendRaw(SignInFrame<network::TokenLoginEvent>(ann, cmd::TokenLoginRequest));
  ASSERT_EQ(game.AwaitReply(1), 0);
  EXPECT_EQ(Feedback(ann, {}), kOk);
  EXPECT_EQ(ann.Read<server::FeedbackSaveData>().list_size(), 2);
  EXPECT_EQ(Replies(ann), 1) << "the first answer waits unread";
}

TEST_F(SupportTest, AFeedbackIsAnsweredOnlyWhileNoAnswerWaits) {
  constexpr int kOk = 200;
  const WireClient game(server, ann);
  const auto replies = [&] {
    std::vector<std::string> ids;
    const auto mails = ann.Read<data::MailData>();
    for (const data::MailItem& mail : mails.list()) {
      if (mail.type() == data::MailTypeFeedback) ids.push_back(mail.onlyid());
    }
    return ids;
  };
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Feedback(ann, {}), kOk);
  EXPECT_EQ(ann.Read<server::FeedbackSaveData>().list_size(), 5) << "every message is kept";
  const std::vector<std::string> answered = replies();
  ASSERT_EQ(answered.size(), 1U);
  network::DeleteMailWithoutRewardEvent read;
  read.set_onlyid(answered.front());
  ann.Ask(cmd::DeleteMail, read);
  EXPECT_TRUE(replies().empty());
  ASSERT_EQ(Feedback(ann, {}), kOk);
  ASSERT_EQ(Feedback(ann, {}), kOk);
  EXPECT_EQ(replies().size(), 1U) << "once the answer has been read";
  EXPECT_NE(replies(), answered);
}

TEST_F(SupportTest, OnlyThePlayerUploadsHisLogsWithinTheirLimits) {
  constexpr int kOk = 200, kRefused = 400, kTooLong = 413;
  const std::string annId = std::to_string(ann.Id()), bobId = std::to_string(bob.Id());
  EXPECT_EQ(Upload(annId + "/a.zip", 10), kRefused) << "without a login";
  EXPECT_EQ(Upload(annId + "/a.zip", 10, TokenOf(bob)), kRefused) << "with another's token";
  RawClient chat(server, "chat_address");
  chat.SendRaw(SignInFrame<network::ChatLoginEvent>(ann, cmd::ChatLoginEvent));
  ASSERT_EQ(chat.AwaitReply(1), 0);
  EXPECT_EQ(Upload(bobId + "/a.zip", 10), kRefused) << "into another's folder";
  EXPECT_EQ(Upload(annId + "/../" + bobId + "/a.zip", 10), kRefused) << "out of the folder";
  EXPECT_EQ(Upload(annId + "/a.zip", 1001), kRefused) << "a file a byte too long";
  EXPECT_EQ(Upload(annId + "/a.zip", 9 << 20), kTooLong) << "a file longer than any request";
  EXPECT_EQ(Upload(annId + "/a.zip", 1000), kOk);
  EXPECT_EQ(Upload(annId + "/a.zip", 1000), kOk) << "the same file again";
  EXPECT_EQ(Upload(annId + "/b.zip", 1000), kOk);
  EXPECT_EQ(Upload(annId + "/c.zip", 999), kOk);
  EXPECT_EQ(Upload(annId + "/d.zip", 2), kRefused) << "over the quota, in pieces";
  EXPECT_EQ(Upload(annId + "/.e.zip", 2), kRefused) << "a hidden file over the quota";
  EXPECT_EQ(Upload(annId + "/d.zip", 1), kOk) << "up to the quota";
  EXPECT_EQ(Files::ListTree(server.DataFolder() / "logs" / annId).size(), 4);
  EXPECT_FALSE(Files::FolderExists(server.DataFolder() / "logs" / bobId));
}

TEST_F(SupportTest, TheLogsOfAllPlayersStayWithinTheServersDisk) {
  constexpr int kOk = 200, kRefused = 400;
  const TestUser cy = server.AddUser();
  const auto upload = [&](const TestUser& user, const std::string& file, size_t bytes) {
    return Upload(std::to_string(user.Id()) + "/" + file, bytes);
  };
  std::vector<std::unique_ptr<WireClient>> signedIn;
  for (const TestUser& user : {ann, bob, cy})
    signedIn.push_back(std::make_unique<WireClient>(server, user, "chat_address"));
  // As many archives as a client's log folder holds, and many more.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(upload(cy, Format("{0}.zip", i), 1), kOk) << i;
  EXPECT_EQ(upload(cy, "100.zip", 1), kRefused) << "an archive too many";
  EXPECT_EQ(upload(cy, "99.zip", 1), kOk) << "the same archive again";
  for (const char* file : {"a.zip", "b.zip", "c.zip"}) ASSERT_EQ(upload(ann, file, 1000), kOk);
  EXPECT_EQ(upload(bob, "a.zip", 1000), kOk);
  EXPECT_EQ(upload(bob, "b.zip", 1000), kOk) << "up to the server's disk";
  EXPECT_EQ(upload(bob, "c.zip", 1), kRefused) << "beyond the server's disk";
  EXPECT_EQ(upload(bob, "a.zip", 999), kOk) << "a shorter copy";
  EXPECT_EQ(upload(bob, "c.zip", 1), kOk) << "up to the server's disk again";
  EXPECT_EQ(upload(bob, "d.zip", 1), kRefused);
  // A new start counts what the folder holds.
  signedIn.clear();
  server.Restart();
  const WireClient bobAgain(server, bob, "chat_address");
  EXPECT_EQ(upload(bob, "d.zip", 1), kRefused) << "after a restart";
  EXPECT_EQ(upload(bob, "c.zip", 1), kOk) << "after a restart, the same archive";
}

// 5. New accounts

TEST(Limits, NewAccountsAreLimitedByDeviceAndAddressForADay) {
  TestServer server({}, {"--accounts-per-device", "2", "--accounts-per-address", "3"});
  const auto signUp = [&](const char* device) {
    const Json form = Json::Object{{"user_id", 0}, {"equipment_identity", device}, {"nickname", "Ann"}};
    return server.CallWeb("/api/v1/auth/login", form.Dump())["code"].AsInt();
  };
  const std::pair<const char*, int> steps[] = {
      {"phone", 0},
      {"phone", 0},
      {"phone", network::StatusRequestError},  // the device's third
      {"tablet", 0},
      {"laptop", network::StatusRequestError},  // the address's fourth
  };
  for (const auto& [device, code] : steps) EXPECT_EQ(signUp(device), code) << device;
  const int newest = server.NewestUser().Id();
  server.Advance(24h);
  EXPECT_EQ(signUp("laptop"), 0) << "a day later";
  EXPECT_EQ(server.NewestUser().Id(), newest + 1) << "a refused sign-up made an account";
}

/// Accounts are never removed, so the server makes no more than the disk that the host gave them holds: past them a
/// sign-up is refused with a code that the client shows as a failed sign-in, and the host is told, while the players
/// that it holds sign in as before.
TEST(Limits, SignUpsStopAtTheAccountsThatTheServerHolds) {
  constexpr int kAccounts = 80;
  constexpr int kFirstId = 1000001;  // the ids count from it
  const Files::TempFolder folder;
  const Files::Path log = folder / "server.log";
  TestServer server({}, {"--accounts", std::to_string(kAccounts), "--log-file", log});
  // From addresses and devices of their own, each its first of the day.
  int made = 0;
  const auto signUp = [&] {
    ++made;
    return SignUpFrom(server, Format("127.0.{0}.{1}", 1 + made / 200, 1 + made % 200), Format("phone {0}", made));
  };
  int code = 0;
  while ((code = signUp()) == 0) ASSERT_LT(made, kAccounts) << "more than the server holds";
  ASSERT_GT(made, 1) << "none for a guest";
  EXPECT_EQ(code, network::StatusSystemError) << "one past the accounts";
  const TestUser last = server.NewestUser();
  EXPECT_EQ(last.Id(), kFirstId + kAccounts - 1) << "the last that it holds";
  for (int past = 0; past < 3; ++past) EXPECT_EQ(signUp(), network::StatusSystemError) << "past the accounts";
  EXPECT_EQ(server.NewestUser().Id(), last.Id()) << "a refused sign-up made an account";
  const Json again = Json::Object{{"user_id", last.Id()}, {"equipment_identity", Format("phone {0}", made - 4)}};
  EXPECT_EQ(server.CallWeb("/api/v1/auth/login", again.Dump())["code"].AsInt(), 0) << "a player that it holds";
  const auto told = [&] {
    const std::string text = Files::Read(log);
    return Strings::Contains(text, Format("the server holds its {0} accounts (--accounts)", kAccounts));
  };
  for (const auto deadline = std::chrono::steady_clock::now() + kHanging; !told();) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the host was not told";
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace
