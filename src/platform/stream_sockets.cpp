/*
 * Wraps the system's socket calls for a thread that waits on many non-blocking sockets with
 * `poll`. A listener from `Listen` is watched in `WaitReadable`, and its connections come from
 * `Accept`. `Receive` and `Send` keep "not now" apart from an end or an error, so the caller knows
 * whether to wait again or close. Descriptors are plain numbers that the caller must `Close`; only
 * `Wakeup` closes its own.
 */
#include "platform/stream_sockets.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <system_error>

#include <fmt/format.h>

namespace {

// Reads `errno`, so it must come straight after the failed call.
bool Interrupted() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

int StreamSockets::Listen(const std::string& address, int port) {
  const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const auto fail = [&](int error) {
    throw std::system_error(error, std::generic_category(), fmt::format("cannot listen on {}:{}", address, port));
  };
  if (::getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0 || !found) fail(EADDRNOTAVAIL);
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
  // Only the first address found is tried, and its family decides the socket's.
  const int listener = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener < 0) fail(errno);
  // Without it a port that a server just left would be refused for a while.
  const int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listener, found->ai_addr, found->ai_addrlen) != 0 || ::listen(listener, SOMAXCONN) != 0) {
    // Saved first, because `close` may overwrite `errno`.
    const int error = errno;
    ::close(listener);
    fail(error);
  }
  return listener;
}

std::optional<int> StreamSockets::Accept(int listener) {
  const int socket = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (socket < 0) return std::nullopt;
  return socket;
}

std::optional<size_t> StreamSockets::Receive(int socket, std::span<char> into) {
  const ssize_t count = ::recv(socket, into.data(), into.size(), 0);
  // Other errors fall through and are given as 0, like the peer's close. `into` must have room,
  // since a receive into an empty span would also give 0.
  if (count < 0 && Interrupted()) return std::nullopt;
  return count > 0 ? static_cast<size_t>(count) : 0;
}

std::optional<std::ptrdiff_t> StreamSockets::Send(int socket, std::string_view bytes) {
  // Without `MSG_NOSIGNAL`, sending to a peer that has gone would raise SIGPIPE, which by default
  // ends the process.
  const ssize_t count = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (count < 0 && Interrupted()) return std::nullopt;
  return count;
}

StreamSockets::Readiness StreamSockets::WaitWritable(int socket, std::chrono::milliseconds patience) {
  pollfd watched{socket, POLLOUT, 0};
  // A negative time would make `poll` wait without limit, so it is raised to 0, which only looks.
  const int ready = ::poll(&watched, 1, static_cast<int>(std::max<int64_t>(patience.count(), 0)));
  // An error or hang-up outweighs room to write, even when both are reported.
  if (ready > 0) return (watched.revents & (POLLERR | POLLHUP)) == 0 ? Readiness::Ready : Readiness::Failed;
  if (ready < 0 && errno != EINTR) return Readiness::Failed;
  return Readiness::NotYet;
}

bool StreamSockets::WaitReadable(std::vector<Watched>& watched, std::chrono::milliseconds patience) {
  std::vector<pollfd> polled;
  polled.reserve(watched.size());
  for (const Watched& one : watched) polled.push_back({one.socket, POLLIN, 0});
  const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(patience.count(), 0)));
  // Written for each socket at each wait, so no mark from an earlier one remains. `poll` reports
  // errors and hang-ups without being asked, and they count as stirred too.
  for (size_t i = 0; i < watched.size(); ++i) watched[i].stirred = ready > 0 && polled[i].revents != 0;
  // A signal gives true with nothing stirred, and the caller simply waits again.
  return ready >= 0 || errno == EINTR;
}

void StreamSockets::EndSending(int socket) { ::shutdown(socket, SHUT_WR); }
void StreamSockets::ShutDown(int socket) { ::shutdown(socket, SHUT_RDWR); }
void StreamSockets::Close(int socket) { ::close(socket); }

StreamSockets::Wakeup::Wakeup() {
  if (::pipe2(ends_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
}

StreamSockets::Wakeup::~Wakeup() {
  ::close(ends_[0]);
  ::close(ends_[1]);
}

// A write that fails because the pipe is full loses nothing: the bytes already there keep the
// other end readable.
void StreamSockets::Wakeup::Ring() const { [[maybe_unused]] const ssize_t written = ::write(ends_[1], "x", 1); }

// Reads until the pipe is empty, which ends the loop only because the pipe is non-blocking. Twenty
// rings take reads of 16 and 4 bytes, then one that fails.
void StreamSockets::Wakeup::Drain() const {
  std::array<char, 16> drained{};
  while (::read(ends_[0], drained.data(), drained.size()) > 0) {
  }
}
