// What the client of a test plays against, and the virtual time that the two share.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

/// This class itself is no server at all; one that runs a server derives from it. It is made in the test's process
/// and copied into each client's by the fork, so it may own a child process but no thread.
class Backend {
 public:
  /// Monday 2 June 2025, 09:00 UTC.
  static constexpr std::int64_t kStartUnixMs = 1'748'854'800'000;

  Backend();
  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  /// What `--server` would say.
  virtual std::string Address() const { return {}; }
  /// Called in the client before and after every move of the clock, until it is true: brings the server's clock to
  /// `UnixMs`, and tells whether nothing is under way between the two (compare `Tcp::OpenTraffic` on both sides).
  virtual bool CatchUp() { return true; }
  /// Called in the test once a client has ended: returns when the server has taken in all that the client sent and
  /// has seen its connections close, so that the next step never overtakes them.
  virtual void AwaitClientGone() {}

  /// The virtual time, the same in every process of the test.
  std::int64_t UnixMs() const;
  /// Lets that much time pass; a server that follows this clock is told the new time at once, so that whatever reaches
  /// it next, on any connection, is served at it.
  virtual void Advance(std::chrono::nanoseconds duration);
  /// Lets that much time pass for every side: in a client's process, for its game too, as between two of its frames,
  /// which `passTime` does there; elsewhere it is `Advance`.
  void PassTime(std::chrono::nanoseconds duration) { passTime ? passTime(duration) : Advance(duration); }
  std::function<void(std::chrono::nanoseconds)> passTime;

 private:
  std::chrono::nanoseconds* elapsed_;  ///< In memory that forks share.
};
