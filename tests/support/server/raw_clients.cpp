/*
 * Plays clients at the level of sockets and measures the server from outside. Connections are
 * bound to a chosen loopback address, so that one machine can appear as many; the caller owns each
 * socket that `ConnectFrom` gives and must close it. Memory figures come from the server's folder
 * in Linux's /proc, looked up anew at each call so that a restarted server is found, and counts of
 * traffic and turns from the server's own controls.
 */
#include "support/server/raw_clients.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/format.h"
#include "platform/files.h"
#include "support/server/test_server.h"

int ConnectFrom(const std::string& source, int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free one; only the address is fixed.
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  // A failed bind or connect marks the test as failed but does not stop it: the socket is returned
  // all the same.
  EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local), 0) << source;
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Otherwise a small write could be held back until an earlier one is acknowledged, which would
  // blur what a test times.
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return socket;
}

ssize_t ReceiveStamped(int socket, std::span<char> bytes, Stamp& received, int flags) {
  iovec into{.iov_base = bytes.data(), .iov_len = bytes.size()};
  // Room for one stamp, aligned because the system's headers are read in place.
  alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(timespec))> control{};
  msghdr message{};
  message.msg_iov = &into;
  message.msg_iovlen = 1;
  message.msg_control = control.data();
  message.msg_controllen = control.size();
  const ssize_t read = ::recvmsg(socket, &message, flags);
  // The fallback, taken before anything else is done, and replaced below if the system sent a
  // stamp.
  received = std::chrono::system_clock::now();
  for (cmsghdr* part = CMSG_FIRSTHDR(&message); read > 0 && part; part = CMSG_NXTHDR(&message, part)) {
    if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_TIMESTAMPNS) continue;
    timespec stamp{};
    // Copied out, since the data behind a control header need not be aligned for a `timespec`.
    std::memcpy(&stamp, CMSG_DATA(part), sizeof stamp);
    received = Stamp(std::chrono::duration_cast<Stamp::duration>(std::chrono::seconds(stamp.tv_sec) +
                                                                 std::chrono::nanoseconds(stamp.tv_nsec)));
  }
  // As `recvmsg` gives it: 0 once the other side has closed, -1 on an error, which with
  // `MSG_DONTWAIT` includes that nothing has come yet.
  return read;
}

// Comes to 100 * 100 lines of 100 characters, a million characters of text before the other
// fields.
server::PrivateChatSaveData FullPrivateHistory(int owner, int firstPartner) {
  server::PrivateChatSaveData history;
  history.set_userid(owner);
  for (int partner = 0; partner < 100; ++partner) {
    data::PrivateChatItem& conversation = *history.add_list();
    conversation.set_userid(firstPartner + partner);
    for (int line = 0; line < 100; ++line) {
      data::FriendChatItem& item = *conversation.add_chat();
      item.set_type(data::ChatMessageTypeText);
      item.set_messages(std::string(100, 'a' + line % 26));
      item.set_time(partner * 1000 + line);
      item.set_request(line % 2 == 0);
    }
  }
  return history;
}

namespace {

/// The folder of the server's process in /proc.
std::filesystem::path ServerProcess(TestServer& server) {
  // Tests may run side by side, each with a server of its own; the data folder on the command line
  // tells this one's apart.
  const std::string folder = server.DataFolder().string();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    // The processes of other tests come and go: the read of one that ends as it is read fails.
    const std::string line = Files::TryRead(entry.path() / "cmdline").value_or("");
    if (line.find(folder) != std::string::npos && line.find("vuzi-server") != std::string::npos) return entry.path();
  }
  ADD_FAILURE() << "no server process found";
  return {};
}

size_t StatusBytes(TestServer& server, std::string_view field) {
  std::ifstream status(ServerProcess(server) / "status");
  for (std::string row; std::getline(status, row);) {
    // The colon must follow at once, so that a longer name with the same start does not match. The
    // system counts in kB: "VmRSS: 2048 kB" gives 2048 << 10 = 2,097,152 bytes. A field that is
    // not there gives 0.
    if (row.starts_with(field) && row.size() > field.size() && row[field.size()] == ':')
      return std::stoull(row.substr(field.size() + 1)) << 10;
  }
  return 0;
}

}  // namespace

size_t ServerResidentBytes(TestServer& server) { return StatusBytes(server, "VmRSS"); }

size_t ServerPeakSinceBytes(TestServer& server) { return StatusBytes(server, "VmHWM"); }

// Writing 5 there makes Linux reset the peak that `ServerPeakSinceBytes` reads, so call this just
// before the stretch to be measured.
void ForgetServerPeak(TestServer& server) { std::ofstream(ServerProcess(server) / "clear_refs") << "5\n"; }

Json SignUpAnswerFrom(TestServer& server, const std::string& address, const std::string& device) {
  const std::string body =
      Json(Json::Object{{"user_id", 0}, {"equipment_identity", device}, {"nickname", "Cy"}}).Dump();
  const std::string web = server.Address();
  // The request is written by hand because the connection must come from `address`; the port is
  // what follows the last colon of the server's web address.
  const int socket = ConnectFrom(address, std::stoi(web.substr(web.rfind(':') + 1)));
  const std::string request =
      Format("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n{1}",
             body.size(), body);
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char bytes[4096];
  // Reads until the server closes, which the request's "Connection: close" asks for; without it
  // this loop could wait on an open connection.
  for (ssize_t count; (count = ::recv(socket, bytes, sizeof bytes, 0)) > 0;) answer.append(bytes, count);
  ::close(socket);
  const size_t start = answer.find("\r\n\r\n");
  // An answer cut off before the end of its headers gives code -1, so the caller still finds a
  // code to compare.
  return start == std::string::npos ? Json(Json::Object{{"code", -1}}) : Json::Parse(answer.substr(start + 4));
}

int SignUpFrom(TestServer& server, const std::string& address, const std::string& device) {
  return SignUpAnswerFrom(server, address, device)["code"].AsInt();
}

// In the host's byte order, the number under which `ServerConnections` lists this socket.
int LocalPortOf(int socket) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
  return ntohs(local.sin_port);
}

std::map<int, int64_t> ServerConnections(TestServer& server) {
  std::map<int, int64_t> connections;
  // Each stream is a row: the client's port, the bytes read from it, then the bytes sent to it,
  // which are left out here.
  const Json streams = server.Control("settle")["streams"];
  for (const Json& stream : streams.AsArray())
    connections[stream.AsArray().at(0).AsInt()] = stream.AsArray().at(1).AsInt64();
  return connections;
}

ServerTurns TakeServerTurns(TestServer& server) {
  const Json turns = server.Control("turns");
  // Filled by position, so the order must stay that of the fields in `ServerTurns`: two figures of
  // the same type that changed places would still compile.
  return {turns["longestMs"].AsDouble(),
          turns["mostWaited"].AsInt(),
          turns["longestChoreMs"].AsDouble(),
          turns["mostWaitedByNew"].AsInt(),
          turns["mostFramesAheadOfNew"].AsInt(),
          turns["longestCommand"].AsInt(),
          turns["groups"].AsInt(),
          turns["fanoutMs"].AsDouble(),
          turns["sendsDoneMs"].AsDouble(),
          turns["longestGroupMs"].AsDouble(),
          turns["replyWrittenP99Ms"].AsDouble(),
          turns["replyWrittenMostMs"].AsDouble()};
}
