#include "platform/tcp.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ranges>

#include "platform/work_in_flight.h"

using namespace std::chrono_literals;

namespace {

/// However long a busy machine takes.
void PollUntil(const std::function<bool()>& condition) {
  while (!condition()) Tcp::Poll(10ms);
}

class TcpTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(client.Connect({"127.0.0.1", listener.Port()}, 5s));
    PollUntil([&] { return server.IsOpen(); });
  }

  void ReceiveAll() {
    server.Receive([this](std::error_code error, std::string_view bytes) {
      EXPECT_FALSE(error);
      ended = bytes.empty();
      if (!ended) ReceiveAll();
      received += bytes;
    });
  }

  TcpSocket client, server;
  TcpListener listener{{"127.0.0.1", 0}, [this](TcpSocket accepted) { server = std::move(accepted); }};
  std::string received;
  bool ended = false;
};

TEST_F(TcpTest, SendsArriveWholeAndInOrderAndCountAsWork) {
  const std::string large(8'000'000, 'x');
  int sends = 0;
  for (const std::string& bytes : {std::string("a"), large, std::string("z")}) {
    client.Send(bytes, [&](std::error_code error) { sends += !error; });
  }
  EXPECT_EQ(sends, 0);
  EXPECT_GT(WorkInFlight::Count(), 0);

  ReceiveAll();
  PollUntil([&] { return sends == 3 && received.size() == large.size() + 2; });
  EXPECT_TRUE(received == "a" + large + "z");
  EXPECT_EQ(WorkInFlight::Count(), 0);
  const std::vector<Tcp::Traffic> ends = Tcp::OpenTraffic();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].sent, ends[1].received);
  EXPECT_EQ(ends[0].localPort, ends[1].remotePort);

  client.Close();
  PollUntil([&] { return ended; });
}

TEST_F(TcpTest, WhatASocketSendsAsideArrivesWholeAndInOrderWithItsRepliesAheadOrNot) {
  ASSERT_FALSE(server.SendAside());
  // More than the system buffers, so that the sending thread waits for room, with small ones before and after, some
  // of them sent ahead of other sockets' sends, and one of more pieces than a write takes, an empty one and one that
  // the system takes in parts among them.
  const std::string large(8'000'000, 'x');
  std::string expected;
  int done = 0;
  for (int send = 0; send < 200; ++send) {
    const auto counted = [&](std::error_code error) { done += !error; };
    if (send == 150) {
      std::vector<TcpSocket::Piece> pieces;
      // Some are parts of bytes that they share.
      const auto shared = std::make_shared<const std::string>("(part of what many share)");
      for (int piece = 0; piece < 300; ++piece) {
        if (piece % 50 == 9) {
          const std::string_view part = std::string_view(*shared).substr(piece % 7, 9);
          expected += part;
          pieces.emplace_back(shared, part);
          continue;
        }
        const std::string bytes = piece == 7     ? ""
                                  : piece == 100 ? std::string(3'000'000, 'y')
                                                 : fmt::format("<{}>", piece);
        expected += bytes;
        pieces.push_back(std::make_shared<const std::string>(bytes));
      }
      server.Send(std::move(pieces), counted);
      continue;
    }
    const std::string bytes = send == 100 ? large : std::to_string(send) + ";";
    expected += bytes;
    if (send % 3 == 0) {
      server.SendAhead({std::make_shared<const std::string>(bytes)}, counted);
    } else {
      server.Send(bytes, counted);
    }
  }
  std::string got;
  std::function<void(std::error_code, std::string_view)> read = [&](std::error_code error, std::string_view bytes) {
    ASSERT_FALSE(error);
    got += bytes;
    if (!bytes.empty()) client.Receive(read);
  };
  client.Receive(read);
  PollUntil([&] { return done == 200 && got.size() == expected.size(); });
  EXPECT_TRUE(got == expected);
  PollUntil([] { return WorkInFlight::Count() == 0; });

  // What was sent before the socket closed is still written, as far as the system takes it.
  server.Send("last");
  server.Close();
  PollUntil([&] { return got.ends_with("last"); });
}

TEST_F(TcpTest, WhatASocketReceivesAsideArrivesWholeAndInOrderAndItsPeerSeesItsEnd) {
  ASSERT_FALSE(server.ReceiveAside());
  ASSERT_FALSE(server.SendAside());
  EXPECT_TRUE(server.IsOpen());
  EXPECT_EQ(server.Remote()->port, client.Local()->port);
  EXPECT_EQ(server.Local()->port, listener.Port());
  // More than the system buffers, so that the reading thread waits for more, with small ones before and after.
  const std::string large(8'000'000, 'x');
  int sends = 0;
  for (const std::string& bytes : {std::string("a"), large, std::string("z")}) {
    client.Send(bytes, [&](std::error_code error) { sends += !error; });
  }
  ReceiveAll();
  PollUntil([&] { return sends == 3 && received.size() == large.size() + 2; });
  EXPECT_TRUE(received == "a" + large + "z");
  const std::vector<Tcp::Traffic> ends = Tcp::OpenTraffic();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].sent, ends[1].received);
  EXPECT_EQ(ends[1].sent, ends[0].received);

  // It answers on the same connection, and once it is closed, with no receive asked of it, its peer sees the end.
  server.Send("reply");
  std::string got;
  bool over = false;
  std::function<void(std::error_code, std::string_view)> read = [&](std::error_code, std::string_view bytes) {
    got += bytes;
    over = bytes.empty();
    if (!over) client.Receive(read);
  };
  client.Receive(read);
  PollUntil([&] { return got == "reply"; });
  server.Close();
  PollUntil([&] { return over; });
  EXPECT_EQ(got, "reply");
}

TEST_F(TcpTest, ASocketThatReceivesAsideTellsOfItsPeersEndAndOnceClosedCallsNobodyBack) {
  ASSERT_FALSE(server.ReceiveAside());
  client.Send("hello");
  client.Close();
  ReceiveAll();
  PollUntil([&] { return ended; });
  EXPECT_EQ(received, "hello");

  // A receive asked of a socket that then closes is never done, whatever came for it.
  TcpSocket other;
  TcpSocket accepted;
  TcpListener door({"127.0.0.1", 0}, [&](TcpSocket socket) { accepted = std::move(socket); });
  ASSERT_FALSE(other.Connect({"127.0.0.1", door.Port()}, 5s));
  PollUntil([&] { return accepted.IsOpen(); });
  ASSERT_FALSE(accepted.ReceiveAside());
  accepted.Receive([](std::error_code, std::string_view) { ADD_FAILURE(); });
  other.Send("hello");
  accepted = TcpSocket();
  bool gone = false;
  other.Receive([&](std::error_code, std::string_view bytes) { gone = bytes.empty(); });
  PollUntil([&] { return gone; });
}

TEST_F(TcpTest, SendingAsideToAPeerThatIsGoneIsAnError) {
  ASSERT_FALSE(server.SendAside());
  client.Close();
  std::error_code failure;
  PollUntil([&] {
    server.SendAhead({std::make_shared<const std::string>("x")}, [&](std::error_code error) { failure = error; });
    return static_cast<bool>(failure);
  });
  EXPECT_TRUE(failure == std::errc::broken_pipe || failure == std::errc::connection_reset) << failure.message();
  server.Close();
  Tcp::Poll();
}

TEST_F(TcpTest, AClosedSocketCallsNobodyBack) {
  server.Send("hello");
  client.Send("hello", [](std::error_code) { ADD_FAILURE(); });
  client.Receive([](std::error_code, std::string_view) { ADD_FAILURE(); });
  client = TcpSocket();
  PollUntil([] { return WorkInFlight::Count() == 0; });
}

TEST_F(TcpTest, SendingToAPeerThatIsGoneIsAnErrorNotASignal) {
  server.Close();
  std::error_code failure;
  PollUntil([&] {
    client.Send("x", [&](std::error_code error) { failure = error; });
    return static_cast<bool>(failure);
  });
  EXPECT_TRUE(failure == std::errc::broken_pipe || failure == std::errc::connection_reset) << failure.message();
  client.Close();
  Tcp::Poll();
}

TEST(Tcp, SocketsThatSendAsideOnSeveralThreadsEachHaveTheirBytesWholeAndInOrder) {
  // More sockets than threads, each sent the same shared line among bytes of its own, more than the system buffers
  // so that each thread waits for room among its others, and replies ahead of the rest.
  Tcp::SetSendingThreads(4);
  constexpr int kSockets = 12;
  std::vector<TcpSocket> accepted;
  TcpListener listener({"127.0.0.1", 0}, [&](TcpSocket socket) { accepted.push_back(std::move(socket)); });
  std::vector<TcpSocket> peers(kSockets);
  for (TcpSocket& peer : peers) ASSERT_FALSE(peer.Connect({"127.0.0.1", listener.Port()}, 5s));
  while (accepted.size() < kSockets) Tcp::Poll(10ms);
  for (TcpSocket& socket : accepted) ASSERT_FALSE(socket.SendAside());
  Tcp::SetSendingThreads(0);

  const auto line = std::make_shared<const std::string>("(a line that all are pushed)");
  std::vector<std::string> expected(kSockets), got(kSockets);
  int done = 0;
  for (int round = 0; round < 30; ++round) {
    for (int at = 0; at < kSockets; ++at) {
      const auto counted = [&](std::error_code error) { done += !error; };
      const std::string own =
          round == 10 ? std::string(1'000'000, static_cast<char>('a' + at)) : fmt::format("<{} {}>", at, round);
      expected[at] += own;
      expected[at] += *line;
      std::vector<TcpSocket::Piece> pieces{std::make_shared<const std::string>(own), line};
      if (round % 4 == 3) {
        accepted[at].SendAhead(std::move(pieces), counted);
      } else {
        accepted[at].Send(std::move(pieces), counted);
      }
    }
  }
  std::vector<std::function<void(std::error_code, std::string_view)>> reads(kSockets);
  for (int at = 0; at < kSockets; ++at) {
    reads[at] = [&, at](std::error_code error, std::string_view bytes) {
      ASSERT_FALSE(error);
      got[at] += bytes;
      if (!bytes.empty()) peers[at].Receive(reads[at]);
    };
    peers[at].Receive(reads[at]);
  }
  PollUntil([&] {
    return done == 30 * kSockets && std::ranges::equal(got, expected, {}, &std::string::size, &std::string::size);
  });
  for (int at = 0; at < kSockets; ++at) EXPECT_TRUE(got[at] == expected[at]) << at;
  PollUntil([] { return WorkInFlight::Count() == 0; });

  // What each sent before it closed is still written, and a closed socket's completions run no more.
  for (int at = 0; at < kSockets; ++at) {
    accepted[at].Send("last", [](std::error_code) { ADD_FAILURE(); });
    accepted[at].Close();
  }
  PollUntil([&] { return std::ranges::all_of(got, [](const std::string& bytes) { return bytes.ends_with("last"); }); });
  PollUntil([] { return WorkInFlight::Count() == 0; });
}

TEST(Tcp, ASendToEachComesToEachSocketWholeAndInOrderWithItsOwnAndIsDoneOnceAllAreDoneWithIt) {
  // Sockets written on several threads and on the polling thread, each sent the same pieces, or some of them, among
  // sends of its own, some ahead, more than the system buffers so that each thread waits for room among its others;
  // one of them is closed before its peer reads anything.
  Tcp::SetSendingThreads(3);
  constexpr int kSockets = 10, kRounds = 20, kClosed = 5;
  std::vector<TcpSocket> accepted;
  TcpListener listener({"127.0.0.1", 0}, [&](TcpSocket socket) { accepted.push_back(std::move(socket)); });
  std::vector<TcpSocket> peers(kSockets);
  for (TcpSocket& peer : peers) ASSERT_FALSE(peer.Connect({"127.0.0.1", listener.Port()}, 5s));
  while (accepted.size() < kSockets) Tcp::Poll(10ms);
  for (int at = 0; at < kSockets; ++at) {
    if (at % 4 != 0) ASSERT_FALSE(accepted[at].SendAside());
  }
  Tcp::SetSendingThreads(0);

  const auto shared = std::make_shared<const std::string>("(lines that all are pushed)" + std::string(600'000, 'z'));
  std::vector<std::string> expected(kSockets), got(kSockets);
  std::vector<size_t> eachBytes(kSockets);
  int done = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (int at = 0; at < kSockets; ++at) {
      const std::string own = fmt::format("<{} {}>", at, round);
      expected[at] += own;
      if (round % 3 == 0) {
        accepted[at].SendAhead({std::make_shared<const std::string>(own)});
      } else {
        accepted[at].Send(own);
      }
    }
    // Parts of the bytes that they share, an empty one among them; every third socket has the last alone.
    const std::string_view bytes(*shared);
    const std::vector<TcpSocket::Piece> pieces{{shared, bytes.substr(0, 27)},
                                               {shared, bytes.substr(0, 0)},
                                               {shared, bytes.substr(round % 2 == 0 ? 27 : bytes.size() - 3)}};
    std::vector<TcpSocket::EachPart> parts;
    for (int at = 0; at < kSockets; ++at) {
      const size_t from = at % 3 == 1 ? 2 : 0;
      parts.push_back({.socket = &accepted[at], .from = from, .to = pieces.size()});
      for (size_t piece = from; piece < pieces.size(); ++piece) {
        expected[at] += pieces[piece].bytes;
        eachBytes[at] += pieces[piece].bytes.size();
      }
    }
    TcpSocket::SendToEach(parts, pieces, [&] { ++done; });
  }
  EXPECT_EQ(done, 0);
  EXPECT_GT(WorkInFlight::Count(), 0);
  accepted[kClosed].Close();

  std::vector<std::function<void(std::error_code, std::string_view)>> reads(kSockets);
  for (int at = 0; at < kSockets; ++at) {
    if (at == kClosed) continue;
    reads[at] = [&, at](std::error_code error, std::string_view bytes) {
      ASSERT_FALSE(error);
      got[at] += bytes;
      if (!bytes.empty()) peers[at].Receive(reads[at]);
    };
    peers[at].Receive(reads[at]);
  }
  PollUntil([&] {
    return done == kRounds && std::ranges::all_of(std::views::iota(0, kSockets), [&](int at) {
             return at == kClosed || got[at].size() == expected[at].size();
           });
  });
  for (int at = 0; at < kSockets; ++at) {
    if (at == kClosed) continue;
    EXPECT_TRUE(got[at] == expected[at]) << at;
    EXPECT_EQ(accepted[at].EachWritten().sends, kRounds) << at;
    EXPECT_EQ(accepted[at].EachWritten().bytes, eachBytes[at]) << at;
    EXPECT_FALSE(accepted[at].Failed()) << at;
  }
  PollUntil([] { return WorkInFlight::Count() == 0; });

  // A send to each of none is done all the same, and one to a socket whose peer has gone fails it.
  TcpSocket::SendToEach({}, {shared}, [&] { ++done; });
  PollUntil([&] { return done == kRounds + 1; });
  peers[1].Close();
  PollUntil([&] {
    const TcpSocket::EachPart part{.socket = &accepted[1], .from = 0, .to = 1};
    TcpSocket::SendToEach(std::span(&part, 1), {shared}, [] {});
    return accepted[1].Failed();
  });
  for (TcpSocket& socket : accepted) socket.Close();
  PollUntil([] { return WorkInFlight::Count() == 0; });
}

TEST_F(TcpTest, TheRepliesOfASocketThatSendsAsideTellHowLongTheyWaitedToBeWritten) {
  ASSERT_FALSE(server.SetBufferSizes(64 << 10, 64 << 10));
  ASSERT_FALSE(client.SetBufferSizes(64 << 10, 64 << 10));
  ASSERT_FALSE(server.SendAside());
  Tcp::TakeReplyWaits();
  // A reply behind more than the system buffers, which waits for its peer to read.
  int done = 0;
  server.SendAhead({std::make_shared<const std::string>(std::string(8'000'000, 'x'))},
                   [&](std::error_code) { ++done; });
  server.SendAhead({std::make_shared<const std::string>("reply")}, [&](std::error_code) { ++done; });
  const auto unread = std::chrono::steady_clock::now() + 50ms;
  PollUntil([&] { return std::chrono::steady_clock::now() >= unread; });
  EXPECT_EQ(done, 0);
  std::function<void(std::error_code, std::string_view)> read = [&](std::error_code, std::string_view bytes) {
    if (!bytes.empty()) client.Receive(read);
  };
  client.Receive(read);
  PollUntil([&] { return done == 2; });
  const Tcp::ReplyWaits waits = Tcp::TakeReplyWaits();
  EXPECT_EQ(waits.count, 2u);
  EXPECT_GE(waits.p99, 50ms);
  EXPECT_GE(waits.longest, waits.p99);
  EXPECT_EQ(Tcp::TakeReplyWaits().count, 0u);
}

TEST(Tcp, TheSendingThreadWritesASocketOnlyThroughItsRepliesBeforeTheRepliesOfTheNext) {
  // Two sockets on one thread, the first handed a push to each after its reply, which is written after the second's
  // reply rather than with the first's.
  Tcp::SetSendingThreads(1);
  std::vector<TcpSocket> accepted;
  TcpListener listener({"127.0.0.1", 0}, [&](TcpSocket socket) { accepted.push_back(std::move(socket)); });
  std::vector<TcpSocket> peers(2);
  for (TcpSocket& peer : peers) ASSERT_FALSE(peer.Connect({"127.0.0.1", listener.Port()}, 5s));
  while (accepted.size() < peers.size()) Tcp::Poll(10ms);
  for (TcpSocket& socket : accepted) ASSERT_FALSE(socket.SendAside());
  Tcp::SetSendingThreads(0);

  std::vector<std::string> done;
  accepted[0].SendAhead({std::make_shared<const std::string>("reply")}, [&](std::error_code) { done.push_back("0"); });
  const TcpSocket::EachPart part{.socket = &accepted[0], .from = 0, .to = 1};
  TcpSocket::SendToEach(std::span(&part, 1), {std::make_shared<const std::string>(std::string(100'000, 'p'))},
                        [&] { done.push_back("pushed to 0"); });
  accepted[1].SendAhead({std::make_shared<const std::string>("reply")}, [&](std::error_code) { done.push_back("1"); });
  while (done.size() < 3) Tcp::Poll(10ms);
  EXPECT_THAT(done, testing::ElementsAre("0", "1", "pushed to 0"));
}

TEST(Tcp, TheSendingThreadWritesTheRepliesOfTheAddressesOfThePeersInTurn) {
  // Many connections of one address, whose replies are handed first, and one of another, whose reply is written after
  // the first of theirs rather than after all of them, on the one thread that writes them all.
  Tcp::SetSendingThreads(1);
  constexpr int kCrowd = 20;
  std::vector<TcpSocket> accepted;
  TcpListener listener({"127.0.0.1", 0}, [&](TcpSocket socket) { accepted.push_back(std::move(socket)); });
  std::vector<TcpSocket> crowd(kCrowd);
  for (TcpSocket& socket : crowd) ASSERT_FALSE(socket.Connect({"127.0.0.1", listener.Port()}, 5s));
  const int other = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
  ::inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(listener.Port())), .sin_addr = {}};
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
  ASSERT_EQ(::connect(other, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  while (accepted.size() < kCrowd + 1) Tcp::Poll(10ms);
  std::ranges::stable_partition(accepted,
                                [](const TcpSocket& socket) { return socket.Remote()->address != "127.0.0.2"; });
  for (TcpSocket& socket : accepted) ASSERT_FALSE(socket.SendAside());
  Tcp::SetSendingThreads(0);

  std::vector<int> written;
  for (int i = 0; i <= kCrowd; ++i) {
    accepted[i].SendAhead({std::make_shared<const std::string>("reply")},
                          [&, i](std::error_code) { written.push_back(i); });
  }
  while (written.size() < kCrowd + 1) Tcp::Poll(10ms);
  EXPECT_LE(std::ranges::find(written, kCrowd) - written.begin(), 1);
  ::close(other);
}

TEST(Tcp, ConnectSaysWhyItFailed) {
  const int closedPort = TcpListener({"127.0.0.1", 0}, {}).Port();
  TcpSocket socket;
  EXPECT_EQ(socket.Connect({"127.0.0.1", closedPort}, 5s), std::errc::connection_refused);
  EXPECT_EQ(socket.Connect({"127.0.0.1", 70000}, 5s), std::errc::invalid_argument);
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_EQ(Tcp::Resolve("localhost").at(0), "127.0.0.1");
}

}  // namespace
