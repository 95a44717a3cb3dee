// TCP streams. Their completions run inside Tcp::Poll, which the frame loop calls, so nothing here needs a lock and
// no completion runs inside the call that started it. One thread only, though a socket may have its bytes written on
// another (`SendAside`) and read on another still (`ReceiveAside`).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct EndPoint {
  std::string address;  ///< A literal IP address.
  int port = 0;
};

/// One connection. Once it is closed or destroyed, none of its completions runs any more.
class TcpSocket {
 public:
  using SendDone = std::function<void(std::error_code)>;
  /// Neither an error nor bytes: the peer has closed the stream.
  using ReceiveDone = std::function<void(std::error_code, std::string_view bytes)>;

  TcpSocket();
  TcpSocket(TcpSocket&&) noexcept;
  TcpSocket& operator=(TcpSocket&&) noexcept;
  ~TcpSocket();

  /// Blocks until connected. When the time is up the error is std::errc::timed_out.
  std::error_code Connect(const EndPoint& remote, std::chrono::milliseconds timeout);
  /// Bytes made once that several sends may share.
  using Shared = std::shared_ptr<const std::string>;
  /// Some of the bytes that their owner keeps, which the sends that share them keep alive: a push of the lines said
  /// together to each of many readers but their senders is a few parts of the bytes of all of them.
  struct Piece {
    Piece(Shared whole);  // NOLINT(google-explicit-constructor): all of it
    Piece(std::shared_ptr<const void> owner, std::string_view bytes) : owner(std::move(owner)), bytes(bytes) {}
    std::shared_ptr<const void> owner;
    std::string_view bytes;
  };

  /// Sends all the bytes, after those of earlier calls.
  void Send(std::string bytes, SendDone done = {});
  /// Sends the pieces one after the other, after those of earlier calls, as few writes as the system takes, without
  /// copying them: a line pushed to many readers is made once.
  void Send(std::vector<Piece> pieces, SendDone done = {});
  /// As `Send`, and on a socket that sends aside it is written before the sends of other sockets that wait for the
  /// sending thread: for a reply that its peer waits for, which a push to each of a thousand readers would hold back.
  void SendAhead(std::vector<Piece> pieces, SendDone done = {});
  /// A socket of a send to each, and the places of the pieces that go to it, from one up to another.
  struct EachPart {
    TcpSocket* socket = nullptr;
    size_t from = 0, to = 0;
  };
  /// Sends each socket its part of the pieces, after what each was sent before, without copying them: each thread that
  /// writes some of the sockets is handed the pieces once with its share of the sockets, rather than a send of its own
  /// for each, so that a group of lines pushed to each of a thousand readers, each but those that he said, costs the
  /// polling thread a look at each reader's socket and no more. `done` runs inside Tcp::Poll once each socket has
  /// written its part whole, failed or closed; what each has written tells `EachWritten`, and a failure `Failed`.
  static void SendToEach(std::span<const EachPart> parts, std::vector<Piece> pieces, std::function<void()> done);
  /// Of the sends to each (`SendToEach`), how many this socket has written whole, and their bytes.
  struct Written {
    uint64_t sends = 0, bytes = 0;
  };
  Written EachWritten() const;
  /// Whether a write of its bytes has failed: its peer has gone.
  bool Failed() const;
  /// Waits for the next chunk. One receive at a time.
  void Receive(ReceiveDone done);
  void Close();

  bool IsOpen() const;
  std::optional<EndPoint> Local() const;
  std::optional<EndPoint> Remote() const;
  std::error_code SetBufferSizes(int receiveBytes, int sendBytes);
  /// From now on its bytes are written on a thread of their own, one of a few that such sockets share, each writing
  /// its share of them, so that the system's work of sending costs the polling thread nothing and a push to each of
  /// many readers is written on as many cores; the completions still run inside Tcp::Poll. Before any send.
  std::error_code SendAside();
  /// From now on its bytes are read on a thread of their own, which all such sockets share, so that the system's work
  /// of waiting for them and taking them in costs the polling thread nothing; the receives that were done meanwhile
  /// complete together inside Tcp::Poll, one at a time for each socket as before. Before any receive.
  std::error_code ReceiveAside();
  /// The system counts both in whole seconds, so they are rounded up.
  std::error_code SetKeepAlive(std::chrono::milliseconds idle, std::chrono::milliseconds interval);

  struct Stream;

 private:
  void Send(std::vector<Piece> pieces, SendDone done, bool ahead);

  friend class TcpListener;
  std::shared_ptr<Stream> stream_;
};

/// Accepts connections for as long as it lives.
class TcpListener {
 public:
  /// Port 0 lets the system choose. Throws std::system_error when the address cannot be had.
  TcpListener(const EndPoint& local, std::function<void(TcpSocket)> onAccepted);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  int Port() const;

 private:
  struct Door;
  std::shared_ptr<Door> door_;
};

namespace Tcp {

/// Runs the completions that are ready, after waiting up to `patience` for the first.
void Poll(std::chrono::milliseconds patience = {});
/// A count that differs in each completion that `Poll` runs from what it was before that completion began, and so in
/// each from the others. What a completion handles, the bytes received for it or the work posted, came before it began.
uint64_t Completions();

/// Within a completion that `Poll` runs: hands the sockets' own threads what was sent and asked since, and runs what
/// they have done meanwhile (the receives, the sends), each as a completion of its own, without waiting for `Poll` and
/// its look at everything else. Whether there was any.
bool PollAside();
/// Whether other threads have posted actions that `Poll` has not run yet.
bool OthersPosted();
/// The time that the polling thread has spent running the completions of the sends that the sending threads have
/// written (`TcpSocket::SendAside`), in the time that it ran, since the program started.
std::chrono::nanoseconds SendsDoneTime();

/// How long the replies (`TcpSocket::SendAhead`) of the sockets that send aside waited since this was last asked, from
/// their send to the write of their last byte, by the clock: how many, the 99th percentile, to a tenth of a millisecond
/// up to 100 ms, and the longest. To a peer on the same machine that reads as its bytes come, the write is their
/// coming, so that what the server's replies wait on their way is told apart from what its peers take to read them.
struct ReplyWaits {
  uint64_t count = 0;
  std::chrono::nanoseconds p99{}, longest{};
};
ReplyWaits TakeReplyWaits();

/// How many threads the sockets that send aside from now on share (`TcpSocket::SendAside`); those that send aside
/// already keep theirs. 0, as at the start, is as many as suit the machine: half its cores, 8 at most.
void SetSendingThreads(unsigned count);

/// Makes `Poll` run the action. This alone may be called on any thread, once a socket or listener has been made.
void Post(std::function<void()> action);

/// The addresses of a host name or of a literal address, IPv4 first; none when it is unknown. Blocks.
std::vector<std::string> Resolve(const std::string& host);
std::string HostName();

/// The two ends of a socket that another library opened, by its descriptor; none when the system cannot tell.
std::optional<EndPoint> LocalOf(int socket);
std::optional<EndPoint> RemoteOf(int socket);

/// What has passed an open connection. When both of its ends agree, nothing is under way between them; that is how a
/// journey knows that no reply or push is still to come.
struct Traffic {
  int localPort = 0;
  int remotePort = 0;
  uint64_t sent = 0;      ///< Bytes given to Send.
  uint64_t received = 0;  ///< Bytes given to a receive's completion.
};
std::vector<Traffic> OpenTraffic();

}  // namespace Tcp
