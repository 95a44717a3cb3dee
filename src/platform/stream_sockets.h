// Plain calls on the descriptors of non-blocking stream sockets, for a thread of its own that waits on many of them
// at once. The frame loop's connections use Tcp instead; these are for code that does its own waiting.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace StreamSockets {

/// A listening socket on the address, of either family, and the port (0 lets the system choose), non-blocking.
/// Throws std::system_error when the address cannot be had.
int Listen(const std::string& address, int port);

/// The next connection that waits, non-blocking; none when none waits.
std::optional<int> Accept(int listener);

/// What one receive gave: some bytes; nothing yet (try again once it is readable); or 0 bytes when the peer has
/// closed the stream or it failed.
std::optional<size_t> Receive(int socket, std::span<char> into);

/// What one send took: some bytes; nothing when the system's buffer is full for now; or an error, as -1.
std::optional<std::ptrdiff_t> Send(int socket, std::string_view bytes);

enum class Readiness { Ready, Failed, NotYet };
/// Waits until the socket can take more, has failed, or the time is up (or a signal came: NotYet as well).
Readiness WaitWritable(int socket, std::chrono::milliseconds patience);

struct Watched {
  int socket = -1;
  bool stirred = false;  ///< Readable, closed or failed, once Wait has returned.
};
/// Waits until one of them can be read, has closed or has failed, or the time is up; false when waiting itself fails.
bool WaitReadable(std::vector<Watched>& watched, std::chrono::milliseconds patience);

/// No more sending; the peer reads the end of the stream after what was sent.
void EndSending(int socket);
/// No more sending or receiving.
void ShutDown(int socket);
void Close(int socket);

/// Wakes a thread that waits in WaitReadable from another thread: watch `Socket()` beside the others.
class Wakeup {
 public:
  Wakeup();
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  int Socket() const { return ends_[0]; }
  void Ring() const;
  /// Takes the rings in, so that the next wait waits again.
  void Drain() const;

 private:
  int ends_[2] = {-1, -1};
};

}  // namespace StreamSockets
