/*
 * Prints figures, turns a group's exception into a failure figure and a flag, and carries
 * exceptions from worker threads back to the thread that joins or polls them. A worker's exception
 * waits in a shared record that `Join`, `JoinAll` and `WaitFor` read through `ThrowIfFailed`, so
 * it surfaces within the calling group, where `Group` can catch it. Timeouts and closed sockets
 * throw too, and so end a group the same way.
 */
#include "groups.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

std::atomic<bool> anyFailed = false;

}  // namespace

void Report(std::string_view name, double value) {
  if (std::isnan(value)) return Report(name, "none");
  fmt::print("{} {:.2f}\n", name, value);
}

void Report(std::string_view name, std::string_view words) { fmt::print("{} {}\n", name, words); }

void Group(std::string_view name, const std::function<void()>& figures) {
  try {
    figures();
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}: {}\n", name, error.what());
    Report(fmt::format("bench_{}_failed", name), "1");
    anyFailed = true;
  }
}

bool AnyGroupFailed() { return anyFailed; }

// The work's lambda holds its own reference to the failure record and none to this object, which
// may therefore be moved while the thread runs.
GroupThread::GroupThread(std::function<void(std::stop_token)> work) : failure_(std::make_shared<Failure>()) {
  thread_ = std::jthread([failure = failure_, work = std::move(work)](std::stop_token stop) {
    try {
      work(std::move(stop));
    } catch (...) {
      // Stored before the flag is set: a reader that sees `failed` may then rethrow `error`
      // without a lock.
      failure->error = std::current_exception();
      failure->failed = true;
    }
  });
}

void GroupThread::Join() {
  if (thread_.joinable()) thread_.join();
  ThrowIfFailed();
}

void GroupThread::ThrowIfFailed() const {
  if (Failed()) std::rethrow_exception(failure_->error);
}

void JoinAll(std::vector<GroupThread>& threads) {
  // The first pass swallows failures so that every thread has ended before one is rethrown; the
  // second goes by the vector's order, not by time.
  for (GroupThread& thread : threads) {
    try {
      thread.Join();
    } catch (...) {
    }
  }
  for (const GroupThread& thread : threads) thread.ThrowIfFailed();
}

void WaitFor(const std::function<bool()>& done, const std::string& what, const std::vector<const GroupThread*>& threads,
             std::chrono::steady_clock::duration most, std::chrono::steady_clock::duration step) {
  // `done` is asked first, so a state already reached returns without sleeping, even if a thread
  // has failed.
  for (const auto end = std::chrono::steady_clock::now() + most; !done(); std::this_thread::sleep_for(step)) {
    for (const GroupThread* thread : threads) thread->ThrowIfFailed();
    if (std::chrono::steady_clock::now() >= end) {
      throw std::runtime_error(
          fmt::format("{} did not come in {} s", what, std::chrono::duration_cast<std::chrono::seconds>(most).count()));
    }
  }
}

void BoundWaits(int socket) {
  const timeval most{.tv_sec = std::chrono::seconds(kLongestWait).count(), .tv_usec = 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &most, sizeof most);
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &most, sizeof most);
}

size_t Receive(int socket, std::span<char> bytes, const char* what, std::chrono::steady_clock::time_point until) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
  // A negative timeout would make `poll` wait without end, so a deadline already past becomes 0, a
  // single look.
  const int come = ::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
  const ssize_t read = come > 0 ? ::recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT) : -1;
  if (come == 0 || (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) {
    throw std::runtime_error(
        fmt::format("{} waited {} s for the server", what, std::chrono::seconds(kLongestWait).count()));
  }
  if (read <= 0) throw std::runtime_error(fmt::format("the server closed {}", what));
  return static_cast<size_t>(read);
}
