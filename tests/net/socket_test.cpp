/*
 * Joins a server and a client socket over the local network and polls both from one loop. The
 * handlers collect the received bytes and the reported errors, so the test sees the order of both.
 */
#include <gmock/gmock.h>

#include "net/socket_base.h"

namespace {

using namespace std::chrono_literals;

TEST(Socket, CarriesLongFramesInOrderAndClosesWhenItsReaderThrows) {
  SocketServer server;
  SocketClient client;
  std::string received;
  std::vector<std::string> reports;
  server.ConnectionRequested.Add([&](TcpSocket& socket) { server.Accept(socket); });
  server.DataArrived = [&](std::string_view bytes) {
    received += bytes;
    // Throwing in the reader must close the connection, not end the program.
    if (received.ends_with('!')) throw std::runtime_error("unreadable");
  };
  for (SocketBase* socket : std::initializer_list<SocketBase*>{&server, &client}) {
    socket->Disconnected.Add([&](const std::string& reason) { reports.push_back(reason); });
    socket->ErrorReceived.Add([&](std::string_view, const std::string& error) { reports.push_back(error); });
  }

  // Port 0 lets the system choose a free one, read back on the next line.
  server.Listen(0);
  client.Connect({"127.0.0.1", server.LocalPort()});
  const std::string longFrame(8 << 20, 'x');
  for (const std::string& frame : {longFrame, std::string(), std::string("y"), std::string("!")}) client.Send(frame);
  for (int i = 0; i < 5000 && client.State() != SocketState::Closed; ++i) Tcp::Poll(10ms);

  // A plain truth check keeps eight megabytes out of the failure message.
  EXPECT_TRUE(received == longFrame + "y!");
  EXPECT_THAT(reports, testing::ElementsAre("data cannot be empty", "Socket Receive Exception", "unreadable",
                                            "Receive 0 byte data"));
}

}  // namespace
