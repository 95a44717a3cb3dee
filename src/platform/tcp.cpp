#include "platform/tcp.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/host_name.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <span>
#include <thread>

#include "base/debug.h"
#include "platform/work_in_flight.h"

namespace asio = boost::asio;
using asio::ip::tcp;
using AsioError = boost::system::error_code;

namespace {

constexpr size_t kChunkBytes = 8192;
constexpr size_t kAsideChunkBytes = 64 << 10;

struct Network {
  asio::io_context context;
  std::vector<std::weak_ptr<TcpSocket::Stream>> streams;
};

/// Made on first use and never destroyed: sockets that static objects own close after everything else.
Network* network = nullptr;
/// Of the thread that polls, alone.
uint64_t completions = 0;

Network& TheNetwork() {
  if (!network) network = new Network;
  return *network;
}

/// Of the thread that polls, alone: whether it is that thread, and whether it takes in what the sockets' threads have
/// done outside `Poll`'s own completions (`Tcp::PollAside`).
thread_local bool isPolling = false;
bool outsidePoll = false;
/// The actions that other threads have posted and the polling thread has not run yet.
std::atomic<int> postedByOthers = 0;

/// Takes what another thread has made into the room of what was taken last, and handles each, leaving the room empty.
/// Whether there was any.
template <class Item, class Handle>
bool TakeEach(std::mutex& mutex, std::vector<Item>& made, std::vector<Item>& room, const Handle& handle) {
  {
    const std::scoped_lock lock(mutex);
    room.swap(made);
  }
  // Taken outside `Poll`, it is a completion of its own all the same; the other threads that take what is handed them
  // count nothing of the polling thread's.
  if (!room.empty() && isPolling && outsidePoll) ++completions;
  const struct Emptied {
    std::vector<Item>& room;
    ~Emptied() { room.clear(); }
  } emptied{room};
  for (Item& item : room) handle(item);
  return !room.empty();
}

/// Moves what one thread has made to where another takes it, after what waits there.
template <class Item>
void MoveOver(std::vector<Item>& made, std::vector<Item>& waiting) {
  if (waiting.empty()) {
    waiting.swap(made);
  } else {
    std::ranges::move(made, std::back_inserter(waiting));
    made.clear();
  }
}

/// A send that the sending thread has done, whose completion the polling thread runs.
struct Finished {
  std::shared_ptr<TcpSocket::Stream> stream;
  TcpSocket::SendDone done;
  std::error_code failure;
};

/// One of the threads that write the bytes of the sockets that send aside (below).
struct Sender;

void ReadAway(asio::io_context& context);

/// The thread that reads the sockets that receive aside, made on first use and never ended: waiting for their bytes
/// and taking them in, which for a crowd that sends at once is a wake and a system call for each piece, costs the
/// polling thread nothing.
struct Reader {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::thread thread{[this] { ReadAway(context); }};
};

Reader& TheReader() {
  static Reader* const reader = new Reader;
  return *reader;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code Standard(const AsioError& error) {
  if (!error) return {};
  return error.category() == boost::system::system_category() ? std::error_code(error.value(), std::generic_category())
                                                              : std::error_code(error);
}

std::optional<EndPoint> Plain(const tcp::endpoint& point, const AsioError& error) {
  if (error) return std::nullopt;
  return EndPoint{point.address().to_string(), point.port()};
}

tcp::endpoint Parse(const EndPoint& point, AsioError& error) {
  const asio::ip::address address = asio::ip::make_address(point.address, error);
  if (point.port < 0 || point.port > UINT16_MAX) error = asio::error::invalid_argument;
  return {address, static_cast<uint16_t>(point.port)};
}

/// Asio's blocking connect has no time limit, and waiting for its other one would run unrelated completions.
std::error_code ConnectWithin(int socket, const tcp::endpoint& remote, std::chrono::milliseconds timeout) {
  if (::connect(socket, remote.data(), remote.size()) == 0) return {};
  if (errno != EINPROGRESS) return LastError();
  pollfd watched{socket, POLLOUT, 0};
  const auto ready = TEMP_FAILURE_RETRY(::poll(&watched, 1, static_cast<int>(timeout.count())));
  if (ready == 0) return std::make_error_code(std::errc::timed_out);
  int outcome = 0;
  socklen_t size = sizeof outcome;
  if (ready < 0 || ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &outcome, &size) != 0) return LastError();
  return outcome == 0 ? std::error_code() : std::error_code(outcome, std::generic_category());
}

/// A send of the same pieces to each of many sockets (`TcpSocket::SendToEach`), of the polling thread: its completion,
/// which runs once each thread that writes some of the sockets is done with its share.
struct ToEach {
  std::function<void()> done;
  size_t shares = 0;
};

/// One thread's share of a send to each: the pieces, the sockets of it that the thread writes with the places of the
/// pieces of each and their bytes, and how many of their sends it has still to be done with, which that thread alone
/// counts. The sending threads are handed it once, not a send for each socket.
struct Share {
  std::shared_ptr<const std::vector<TcpSocket::Piece>> pieces;
  struct Part {
    TcpSocket::Stream* stream = nullptr;
    size_t from = 0, to = 0, bytes = 0;
  };
  std::shared_ptr<ToEach> toEach;
  std::vector<Part> parts;
  /// The thread that writes them, none for the polling thread.
  Sender* sender = nullptr;
  size_t left = 0;
  WorkInFlight work;
};

/// Hands the completion of a share that all its sockets are done with to the polling thread.
void LetGo(Share& share);

/// A socket's send of a share: the last to go lets the share go.
class ShareHold {
 public:
  ShareHold() = default;
  explicit ShareHold(std::shared_ptr<Share> share) : share_(std::move(share)) { ++share_->left; }
  ShareHold(ShareHold&&) noexcept = default;
  ShareHold& operator=(ShareHold&& other) noexcept {
    if (this != &other) {
      Release();
      share_ = std::move(other.share_);
    }
    return *this;
  }
  ShareHold(const ShareHold&) = delete;
  ShareHold& operator=(const ShareHold&) = delete;
  ~ShareHold() { Release(); }

  const Share* operator->() const { return share_.get(); }
  explicit operator bool() const { return share_ != nullptr; }

 private:
  void Release() {
    if (share_ && --share_->left == 0) LetGo(*share_);
    share_.reset();
  }

  std::shared_ptr<Share> share_;
};

}  // namespace

struct TcpSocket::Stream : std::enable_shared_from_this<Stream> {
  /// A send: its own pieces and completion, or a share of a send to each, some of whose pieces, from one place to
  /// another, go to this socket, and which has no completion of its own.
  struct Outgoing {
    std::vector<Piece> pieces;
    SendDone done;
    std::optional<WorkInFlight> work;
    size_t bytes = 0;
    ShareHold share;
    size_t from = 0, to = 0;
    /// A reply that its peer waits for (`SendAhead`), and when it was sent.
    bool ahead = false;
    std::chrono::steady_clock::time_point sentAt{};

    std::span<const Piece> Pieces() const {
      return share ? std::span<const Piece>(*share->pieces).subspan(from, to - from) : pieces;
    }
  };

  static std::shared_ptr<Stream> Make() {
    auto stream = std::make_shared<Stream>();
    std::erase_if(TheNetwork().streams, [](const auto& other) { return other.expired(); });
    TheNetwork().streams.push_back(stream);
    return stream;
  }

  void Established() {
    AsioError ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    traffic.localPort = socket.local_endpoint(ignored).port();
    const tcp::endpoint remote = socket.remote_endpoint(ignored);
    traffic.remotePort = remote.port();
    peer = remote.address();
  }

  /// On the polling thread, for a socket that sends itself.
  void Queue(Outgoing sending) {
    outgoing.push_back(std::move(sending));
    if (outgoing.size() == 1) SendOldest();
  }

  void SendOldest() {
    const auto sent = [self = shared_from_this()](const AsioError& error, size_t) { self->Sent(error); };
    const std::span<const Piece> pieces = outgoing.front().Pieces();
    if (pieces.size() == 1) return asio::async_write(socket, asio::buffer(pieces.front().bytes), sent);
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(pieces.size());
    for (const Piece& piece : pieces) buffers.push_back(asio::buffer(piece.bytes));
    asio::async_write(socket, buffers, sent);
  }

  void Sent(const AsioError& error) {
    if (abandoned) return;
    Counted(outgoing.front(), Standard(error));
    SendDone done = std::move(outgoing.front().done);
    outgoing.pop_front();
    if (!outgoing.empty()) SendOldest();
    if (done) Debug::Contain([&] { done(Standard(error)); });
  }

  /// Counts a send that is done: a share written whole among the sends to each that it has written, a failure as its
  /// peer's end.
  void Counted(const Outgoing& sending, std::error_code failure) {
    if (failure) {
      failed.store(true, std::memory_order_relaxed);
    } else if (sending.share) {
      // The thread that writes it alone counts them.
      eachSends.store(eachSends.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
      eachBytes.store(eachBytes.load(std::memory_order_relaxed) + sending.bytes, std::memory_order_relaxed);
    }
  }

  // The rest is of a socket that sends aside, on the sending thread, which alone uses `aside`, `outgoing` and what
  // follows them.

  /// Writes what the system takes at once of what waits, unless the socket waits to take more; closes it after that
  /// once it is to be closed, so that what was sent before is written still as far as the system takes it at once, as
  /// it is for a socket that sends itself.
  /// Or, taken among the replies, writes only through the last of them, so that the replies of other sockets wait for
  /// no push to this one.
  void WriteAside(bool aheadOnly = false);
  /// As many sends at once as one system call takes, each done once its last byte is written; when the system takes no
  /// more, the rest waits until it has room.
  void WriteWhatItTakes(bool aheadOnly);
  /// Moves past the bytes written of the oldest sends, finishing each that is written whole.
  void Advance(size_t written);
  void AwaitRoom();
  /// The oldest send is done: its completion goes back to the polling thread, and runs only while the socket is open
  /// there.
  void Finish(std::error_code failure);

  /// On the reading thread: waits for the next bytes of a socket that receives aside, or closes its descriptor there.
  void ReadAside(bool close);
  /// Hands the polling thread what has come, or the error of the wait, unless nothing has come yet.
  bool TakeAside(const AsioError& waited);
  /// On the polling thread: the receive of a socket that receives aside is done.
  void ReceivedAside(const AsioError& error, std::string_view bytes) {
    if (abandoned) return;
    traffic.received += bytes.size();
    const ReceiveDone done = std::exchange(receiveDone, {});
    Debug::Contain([&] { done(error == asio::error::eof ? std::error_code() : Standard(error), bytes); });
  }

  /// The descriptor of the connection that the polling thread sets options of and asks for its ends.
  int Descriptor() { return inAside ? descriptor : socket.native_handle(); }

  void Received(const AsioError& error, size_t count, const ReceiveDone& done) {
    if (abandoned) return;
    traffic.received += count;
    // A copy, because the completion may start the next receive before it has read these bytes.
    const std::string bytes(chunk.data(), count);
    Debug::Contain([&] { done(error == asio::error::eof ? std::error_code() : Standard(error), bytes); });
  }

  std::error_code SetOption(int level, int name, int value) {
    return ::setsockopt(Descriptor(), level, name, &value, sizeof value) == 0 ? std::error_code() : LastError();
  }

  /// Until its owner closes it.
  bool IsOpen() const { return !abandoned && (socket.is_open() || inAside); }

  tcp::socket::protocol_type Protocol() const { return peer.is_v6() ? tcp::v6() : tcp::v4(); }

  tcp::socket socket{TheNetwork().context};
  /// Of a socket that sends aside, another descriptor of the connection, on its sending thread, which alone then uses
  /// it, `outgoing` and the rest of this group; and that thread.
  std::unique_ptr<tcp::socket> aside;
  Sender* sender = nullptr;
  bool asideClosed = false, closing = false, awaitsRoom = false;
  /// Whether it waits among the sockets whose sends are written first, or among the others.
  bool listedAhead = false, listedBehind = false;
  std::deque<Outgoing> outgoing;
  /// Of the oldest send, the first piece that is not written whole, and the bytes written of it.
  size_t frontPiece = 0, frontSkip = 0;
  /// How many of the sends that wait, from the oldest, go through the last that is written ahead.
  size_t aheadThrough = 0;

  /// A send of its own that the sending thread takes, after all that waits.
  void Add(Outgoing sending) {
    if (sending.ahead) aheadThrough = outgoing.size() + 1;
    outgoing.push_back(std::move(sending));
  }
  /// Of a socket that receives aside, the connection's descriptor, which `socket` has let go of so that the polling
  /// thread is not woken as its bytes come, on the reading thread, which alone uses it and `readClosed`; and the
  /// completion of the receive under way, on the polling thread.
  std::unique_ptr<tcp::socket> inAside;
  int descriptor = -1;
  bool readClosed = false;
  ReceiveDone receiveDone;
  Tcp::Traffic traffic;
  /// The address of its peer, by which the sending thread takes the replies of many connections in turn.
  asio::ip::address peer;
  std::atomic<bool> abandoned = false;
  /// Of the sends to each that it has written whole, how many and their bytes; whether a write has failed. Counted by
  /// the thread that writes it, and read on the polling thread.
  std::atomic<uint64_t> eachSends = 0, eachBytes = 0;
  std::atomic<bool> failed = false;
  /// Last, so that what a send to each of a thousand sockets looks at of each lies together.
  std::array<char, kChunkBytes> chunk{};
};

namespace {

/// A send of a socket that sends aside, or its close, or a thread's share of a send to each.
struct Handed {
  std::shared_ptr<TcpSocket::Stream> stream;
  TcpSocket::Stream::Outgoing sending;
  bool ahead = false, close = false;
  std::shared_ptr<Share> share;
};

/// A receive of a socket that receives aside, or its close, kept on the polling thread until the completion that asked
/// for it has run, and then handed to the reading thread with the others; what the reading thread has received and
/// the polling thread has not completed yet, which it completes together, one wake of it for all that came meanwhile.
struct Asked {
  std::shared_ptr<TcpSocket::Stream> stream;
  bool close = false;
};
struct Got {
  std::shared_ptr<TcpSocket::Stream> stream;
  AsioError error;
  std::string bytes;
};
std::vector<Asked> askedAside;
// Made once and never destroyed, as the reading thread is never ended.
std::mutex& askedMutex = *new std::mutex;
std::vector<Asked>& askedOver = *new std::vector<Asked>;
std::mutex& gotMutex = *new std::mutex;
std::vector<Got>& gotOver = *new std::vector<Got>;
/// Their room, kept by the thread that took them last.
std::vector<Asked>& askedTaken = *new std::vector<Asked>;
std::vector<Got> gotTaken;

/// Whether the reading thread sleeps until it is woken, rather than looking for what is asked of it; under
/// `askedMutex`.
bool readerSleeps = false;

/// While receives are asked of it, the reading thread looks for them between its completions and at least each
/// millisecond, so that asking for one, which the server does for each connection whose frames it has served, costs
/// the polling thread no wake of it; after a quiet while it sleeps until something is asked.
void ReadAway(asio::io_context& context) {
  constexpr auto kLooks = std::chrono::milliseconds(1), kQuiet = std::chrono::milliseconds(20);
  auto lastAsked = std::chrono::steady_clock::now();
  for (;;) {
    bool sleep = false;
    {
      const std::scoped_lock lock(askedMutex);
      askedTaken.swap(askedOver);
      if (askedTaken.empty() && std::chrono::steady_clock::now() - lastAsked >= kQuiet) sleep = readerSleeps = true;
    }
    if (!askedTaken.empty()) lastAsked = std::chrono::steady_clock::now();
    for (Asked& asked : askedTaken) asked.stream->ReadAside(asked.close);
    askedTaken.clear();
    if (sleep) {
      context.run_one();
      lastAsked = std::chrono::steady_clock::now();
    } else {
      context.run_one_for(kLooks);
    }
  }
}

bool CompleteGot() {
  return TakeEach(gotMutex, gotOver, gotTaken, [](Got& got) { got.stream->ReceivedAside(got.error, got.bytes); });
}

void AskAside() {
  if (askedAside.empty()) return;
  bool wake = false;
  {
    const std::scoped_lock lock(askedMutex);
    MoveOver(askedAside, askedOver);
    wake = std::exchange(readerSleeps, false);
  }
  if (wake) asio::post(TheReader().context, [] {});
}

/// One of the threads that write the bytes of the sockets that send aside, each of its own share of them, so that the
/// system's work of sending, some gigabytes a second of a thread for a line pushed to each of a thousand readers, is
/// done on as many cores: a burst of 3,000 lines to 1,000 readers, some 420 MB, took one thread some 70 ms of its own
/// time on a quiet machine, and the last readers had each group of lines that much after the first. Made on first use
/// and never ended; it may still be writing as the program exits, after the destructors of plain globals have run.
struct Sender {
  /// The sends of its sockets, kept on the polling thread until the completion that made them has run, and then
  /// handed over together: one wake of it for the replies and pushes of a turn, rather than one for each. And how
  /// many of the open sockets it writes, which the polling thread alone counts.
  std::vector<Handed> handedHere;
  size_t sockets = 0;
  /// Its place among the sending threads.
  size_t index = 0;

  /// What the polling thread has handed and the sending thread has not taken yet, which it takes between any two of
  /// its writes, so that a reply handed while it writes a push to each of its share of a thousand readers waits for
  /// one write, not for all of them; and whether the sending thread is at it, or looks for more by itself (below).
  std::mutex handedMutex;
  std::vector<Handed> handedOver;
  bool writing = false;

  /// While sends have been handed to it within the quiet time, the sending thread looks for more this often once it
  /// has written all it had, and counts as at it, rather than waiting to be woken: a hand-over then costs the polling
  /// thread no wake of it. Each wake of a sleeping thread took the polling thread some 9 µs on a quiet machine, and a
  /// hand-over of a burst's replies, every 100 µs, woke most of the sending threads, a fifth of its time in the burst.
  static constexpr auto kLooks = std::chrono::microseconds(200);
  static constexpr auto kQuiet = std::chrono::milliseconds(20);
  std::chrono::steady_clock::time_point lastHanded;

  /// On the sending thread: the sockets with sends to write, those with a send ahead (a reply that its peer waits for)
  /// first, each written at once through its last such send, and then among the others with all that is left to it,
  /// so that a reply waits for no push to another socket that was handed with it. Those ahead are taken by the address
  /// of their peers in turn, and the sockets of one address in turn, so that a reply waits for a write to each other
  /// address with replies waiting, however many connections each holds: 4,000 connections of 20 addresses that sent a
  /// frame each as fast as they were answered held a player's reply behind thousands of writes, some 60 ms on a busy
  /// machine.
  std::map<asio::ip::address, std::deque<std::shared_ptr<TcpSocket::Stream>>> aheadFrom;
  std::deque<asio::ip::address> addressesAhead;
  std::deque<std::shared_ptr<TcpSocket::Stream>> writeBehind;
  /// What it took last, kept empty with its room, which goes back to the polling thread with the next swap: the
  /// sends of a turn, some hundreds for a line pushed to each reader, then fill the room that the last ones left
  /// rather than growing anew, moving each send at each doubling.
  std::vector<Handed> taken;

  /// The completions of its sends, which the polling thread runs together: one wake of it for all that were done
  /// meanwhile, by all the sending threads, rather than one for each. The sending thread gathers those of each
  /// socket's write first, and hands them over together.
  std::mutex doneMutex;
  std::vector<Finished> done, doneHere;
  /// Their room, kept by the polling thread.
  std::vector<Finished> doneTaken;

  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  asio::steady_timer look{context};
  /// Last, so that it runs once all the rest is made.
  std::thread thread{[this] { context.run(); }};

  void ListAhead(std::shared_ptr<TcpSocket::Stream> stream) {
    stream->listedAhead = true;
    std::deque<std::shared_ptr<TcpSocket::Stream>>& waiting = aheadFrom[stream->peer];
    if (waiting.empty()) addressesAhead.push_back(stream->peer);
    waiting.push_back(std::move(stream));
  }

  /// The next socket ahead, of the address whose turn it is.
  std::shared_ptr<TcpSocket::Stream> NextAhead() {
    if (addressesAhead.empty()) return nullptr;
    const asio::ip::address address = addressesAhead.front();
    addressesAhead.pop_front();
    const auto waiting = aheadFrom.find(address);
    std::shared_ptr<TcpSocket::Stream> stream = std::move(waiting->second.front());
    waiting->second.pop_front();
    if (waiting->second.empty()) {
      aheadFrom.erase(waiting);
    } else {
      addressesAhead.push_back(address);
    }
    return stream;
  }

  /// A share of a send to each: a send of it for each of its sockets, after what each was sent before. Each socket
  /// lives while the share is handed: a socket that closes since hands its close after it.
  void TakeShare(const std::shared_ptr<Share>& share) {
    const ShareHold whole(share);
    for (const Share::Part& part : share->parts) {
      TcpSocket::Stream* const stream = part.stream;
      if (stream->closing) continue;
      stream->outgoing.push_back({.bytes = part.bytes, .share = ShareHold(share), .from = part.from, .to = part.to});
      if (!stream->listedAhead && !stream->listedBehind) {
        stream->listedBehind = true;
        writeBehind.push_back(stream->shared_from_this());
      }
    }
  }

  /// Whether there was any.
  bool TakeHanded() {
    const bool took = TakeEach(handedMutex, handedOver, taken, [this](Handed& handed) {
      if (handed.share) return TakeShare(handed.share);
      TcpSocket::Stream& stream = *handed.stream;
      if (handed.close) {
        stream.closing = true;
      } else if (!stream.closing) {
        stream.Add(std::move(handed.sending));
      }
      if (handed.ahead && !stream.listedAhead) {
        ListAhead(std::move(handed.stream));
      } else if (!stream.listedAhead && !stream.listedBehind) {
        stream.listedBehind = true;
        writeBehind.push_back(std::move(handed.stream));
      }
    });
    // A share whose sockets have all closed is done.
    HandFinished();
    return took;
  }

  /// Lists a socket among the others when sends are left to it.
  void ListBehind(const std::shared_ptr<TcpSocket::Stream>& stream) {
    if (stream->outgoing.empty() || stream->asideClosed || stream->awaitsRoom) return;
    if (stream->listedAhead || stream->listedBehind) return;
    stream->listedBehind = true;
    writeBehind.push_back(stream);
  }

  /// The next socket to write, or none, and whether it is written among the replies.
  std::pair<std::shared_ptr<TcpSocket::Stream>, bool> NextToWrite() {
    const auto hasWork = [](const TcpSocket::Stream& stream) {
      return !stream.outgoing.empty() || (stream.closing && !stream.asideClosed);
    };
    while (std::shared_ptr<TcpSocket::Stream> stream = NextAhead()) {
      stream->listedAhead = false;
      // Its replies may have been written among the others since.
      if (stream->aheadThrough > 0 || (stream->closing && !stream->asideClosed)) return {stream, true};
      ListBehind(stream);
    }
    while (!writeBehind.empty()) {
      std::shared_ptr<TcpSocket::Stream> stream = std::move(writeBehind.front());
      writeBehind.pop_front();
      stream->listedBehind = false;
      // One that was written ahead since it was listed behind has nothing left.
      if (hasWork(*stream)) return {stream, false};
    }
    return {nullptr, false};
  }

  /// Writes the sockets that have sends waiting, taking what is handed meanwhile between each two, a number of them at
  /// a time, so that its waits for sockets that had no room are served between.
  void WriteHanded() {
    constexpr int kWritesAtATime = 64;
    for (int written = 0; written < kWritesAtATime; ++written) {
      if (TakeHanded()) lastHanded = std::chrono::steady_clock::now();
      const auto [next, ahead] = NextToWrite();
      if (next) {
        next->WriteAside(ahead);
        if (ahead) ListBehind(next);
        continue;
      }
      const std::scoped_lock lock(handedMutex);
      if (handedOver.empty()) {
        if (std::chrono::steady_clock::now() - lastHanded < kQuiet) {
          look.expires_after(kLooks);
          look.async_wait([this](const AsioError& error) {
            if (!error) WriteHanded();
          });
        } else {
          writing = false;
        }
        return;
      }
    }
    asio::post(context, [this] { WriteHanded(); });
  }

  /// A socket that has room again is written in its turn, among the replies if it has some to write, so that the
  /// replies handed meanwhile are not held behind the pushes to each of the sockets that had room at once, such as
  /// those whose readers had fallen behind a burst's pushes and read on.
  void Resume(const std::shared_ptr<TcpSocket::Stream>& stream) {
    if (stream->aheadThrough > 0 && !stream->listedAhead) {
      ListAhead(stream);
    } else {
      ListBehind(stream);
    }
    const std::scoped_lock lock(handedMutex);
    if (!std::exchange(writing, true)) asio::post(context, [this] { WriteHanded(); });
  }

  /// On the polling thread: hands over what its sockets were sent since it was last called.
  void Hand() {
    if (handedHere.empty()) return;
    bool post = false;
    {
      const std::scoped_lock lock(handedMutex);
      MoveOver(handedHere, handedOver);
      post = !std::exchange(writing, true);
    }
    if (post) asio::post(context, [this] { WriteHanded(); });
  }

  /// Once it has written what it could of a socket: the completions of what it has done go to the polling thread.
  void HandFinished();
  /// On the polling thread: runs the completions that it has handed over.
  bool RunDone() {
    return TakeEach(doneMutex, done, doneTaken, [](Finished& finished) {
      // A share's completion is of no one socket.
      if (!finished.stream || !finished.stream->abandoned) Debug::Contain([&] { finished.done(finished.failure); });
    });
  }
};

/// The waits of the replies that the sending threads have written (`Tcp::TakeReplyWaits`), in steps of a tenth of a
/// millisecond and the longest, which those threads count and the polling thread takes.
struct WaitCounts {
  static constexpr auto kStep = std::chrono::microseconds(100);
  static constexpr size_t kSteps = 1000;
  std::array<std::atomic<uint32_t>, kSteps + 1> steps{};
  std::atomic<int64_t> longest = 0;

  void Add(std::chrono::nanoseconds wait) {
    const auto step = static_cast<size_t>(std::max<int64_t>(wait / kStep, 0));
    steps[std::min(step, kSteps)].fetch_add(1, std::memory_order_relaxed);
    for (int64_t most = longest.load(std::memory_order_relaxed); wait.count() > most;) {
      if (longest.compare_exchange_weak(most, wait.count(), std::memory_order_relaxed)) break;
    }
  }
};
WaitCounts& replyWaits = *new WaitCounts;

/// The sending threads, made as sockets come to send aside, up to as many as are to be (`Tcp::SetSendingThreads`),
/// each socket written by the one that writes fewest as it comes; of the polling thread. And whether the polling thread
/// has been posted the completions of any of them.
std::vector<Sender*>& senders = *new std::vector<Sender*>;
unsigned sendingThreads = 0;
std::atomic<bool> donePosted = false;

/// As many as half the machine's cores, up to 8: a burst's writes to a thousand readers spread over them, and the
/// server's own thread, its reading thread and its judges keep theirs.
unsigned DefaultSendingThreads() {
  constexpr unsigned kMostSendingThreads = 8;
  return std::clamp(std::thread::hardware_concurrency() / 2, 1U, kMostSendingThreads);
}

Sender& SenderForNewSocket() {
  const size_t wanted = sendingThreads > 0 ? sendingThreads : DefaultSendingThreads();
  const auto mayTake = std::span(senders).first(std::min(senders.size(), wanted));
  const auto fewest = std::ranges::min_element(mayTake, {}, [](const Sender* sender) { return sender->sockets; });
  // A thread of its own while more may be made and each writes some socket already.
  if (senders.size() < wanted && (fewest == mayTake.end() || (*fewest)->sockets > 0)) {
    senders.push_back(new Sender);
    senders.back()->index = senders.size() - 1;
    return *senders.back();
  }
  return **fewest;
}

/// The time that the polling thread has run, which a busy machine does not stretch as it does the clock's.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::chrono::nanoseconds sendsDoneTime{};

/// All the completions that the sending threads have handed over, one wake of the polling thread for all of them.
bool RunDoneAside() {
  donePosted = false;
  const auto start = ThreadTime();
  bool ran = false;
  for (Sender* sender : senders) ran = sender->RunDone() || ran;
  sendsDoneTime += ThreadTime() - start;
  return ran;
}

void Sender::HandFinished() {
  if (doneHere.empty()) return;
  {
    const std::scoped_lock lock(doneMutex);
    MoveOver(doneHere, done);
  }
  if (!donePosted.exchange(true)) asio::post(TheNetwork().context, [] { RunDoneAside(); });
}

void HandAside() {
  AskAside();
  for (Sender* sender : senders) sender->Hand();
}

void ToEachDone(ToEach& toEach) {
  if (--toEach.shares == 0 && toEach.done) Debug::Contain(toEach.done);
}

void LetGo(Share& share) {
  auto done = [toEach = share.toEach](std::error_code) { ToEachDone(*toEach); };
  if (!share.sender) return asio::post(TheNetwork().context, [done] { done({}); });
  share.sender->doneHere.push_back({.stream = nullptr, .done = std::move(done), .failure = {}});
}

}  // namespace

void TcpSocket::Stream::WriteAside(bool aheadOnly) {
  const struct Over {
    Sender& sender;
    ~Over() { sender.HandFinished(); }
  } over{*sender};
  if (asideClosed) return;
  if (!awaitsRoom) WriteWhatItTakes(aheadOnly && !closing);
  if (!closing) return;
  if (awaitsRoom) WriteWhatItTakes(false);
  asideClosed = true;
  outgoing.clear();
  frontPiece = frontSkip = aheadThrough = 0;
  AsioError ignored;
  aside->shutdown(tcp::socket::shutdown_both, ignored);
  aside->close(ignored);
}

void TcpSocket::Stream::WriteWhatItTakes(bool aheadOnly) {
  constexpr size_t kMostPieces = 64;
  while (!outgoing.empty() && (!aheadOnly || aheadThrough > 0)) {
    std::array<iovec, kMostPieces> parts{};
    size_t count = 0, first = frontPiece, skip = frontSkip;
    const size_t sends = aheadOnly ? aheadThrough : outgoing.size();
    // Not a walk of all that waits, which for a peer that reads little could be a push to it from each of
    // thousands of lines, at each write, nor of the pieces of the oldest send written already.
    for (size_t send = 0; send < sends && count < kMostPieces; ++send) {
      const std::span<const Piece> pieces = outgoing[send].Pieces();
      for (size_t at = std::exchange(first, 0); at < pieces.size() && count < kMostPieces; ++at) {
        const std::string_view piece = pieces[at].bytes;
        if (piece.size() > skip) parts[count++] = {const_cast<char*>(piece.data()) + skip, piece.size() - skip};
        skip = 0;
      }
    }
    ssize_t written = 0;
    if (count > 0) {
      msghdr message{};
      message.msg_iov = parts.data();
      message.msg_iovlen = count;
      written = ::sendmsg(aside->native_handle(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    if (written < 0 && errno == EINTR) continue;
    if ((written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) || (written == 0 && count > 0)) return AwaitRoom();
    if (written < 0) {
      const std::error_code failure = LastError();
      while (!outgoing.empty()) Finish(failure);
      return;
    }
    Advance(static_cast<size_t>(written));
  }
}

void TcpSocket::Stream::Advance(size_t written) {
  while (!outgoing.empty()) {
    const std::span<const Piece> pieces = outgoing.front().Pieces();
    for (; frontPiece < pieces.size(); ++frontPiece, frontSkip = 0) {
      const size_t rest = pieces[frontPiece].bytes.size() - frontSkip;
      if (written < rest) {
        frontSkip += written;
        return;
      }
      written -= rest;
    }
    Finish({});
  }
}

void TcpSocket::Stream::AwaitRoom() {
  awaitsRoom = true;
  aside->async_wait(tcp::socket::wait_write, [self = shared_from_this()](const AsioError& error) {
    self->awaitsRoom = false;
    if (self->asideClosed) return;
    if (error) {
      while (!self->outgoing.empty()) self->Finish(Standard(error));
      return self->sender->HandFinished();
    }
    self->sender->Resume(self);
  });
}

void TcpSocket::Stream::Finish(std::error_code failure) {
  Counted(outgoing.front(), failure);
  if (outgoing.front().ahead && !failure) replyWaits.Add(std::chrono::steady_clock::now() - outgoing.front().sentAt);
  SendDone done = std::move(outgoing.front().done);
  outgoing.pop_front();
  frontPiece = frontSkip = 0;
  aheadThrough -= aheadThrough > 0 ? 1 : 0;
  if (done) sender->doneHere.push_back({.stream = shared_from_this(), .done = std::move(done), .failure = failure});
}

void TcpSocket::Stream::ReadAside(bool close) {
  if (readClosed) return;
  if (close) {
    readClosed = true;
    AsioError ignored;
    inAside->close(ignored);
    return;
  }
  // What has come already is taken at once; otherwise it waits for more.
  if (!TakeAside({})) {
    inAside->async_wait(tcp::socket::wait_read, [self = shared_from_this()](const AsioError& error) {
      // Nobody waits for what a socket closed meanwhile received.
      if (self->readClosed || self->abandoned) return;
      if (!self->TakeAside(error)) self->ReadAside(false);
    });
  }
}

bool TcpSocket::Stream::TakeAside(const AsioError& waited) {
  // One piece for the reading thread, which it copies at once, so that a socket holds no room of its own while it
  // waits, and a long frame comes in few pieces.
  static std::array<char, kAsideChunkBytes> piece;
  Got got{.stream = shared_from_this(), .error = waited, .bytes = {}};
  if (!waited) {
    const ssize_t count = TEMP_FAILURE_RETRY(::recv(descriptor, piece.data(), piece.size(), MSG_DONTWAIT));
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    if (count < 0) {
      got.error = AsioError(errno, boost::system::system_category());
    } else if (count == 0) {
      got.error = asio::error::eof;
    } else {
      got.bytes.assign(piece.data(), static_cast<size_t>(count));
    }
  }
  bool post = false;
  {
    const std::scoped_lock lock(gotMutex);
    post = gotOver.empty();
    gotOver.push_back(std::move(got));
  }
  if (post) asio::post(TheNetwork().context, [] { CompleteGot(); });
  return true;
}

TcpSocket::TcpSocket() = default;

TcpSocket::TcpSocket(TcpSocket&&) noexcept = default;

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  Close();
  stream_ = std::move(other.stream_);
  return *this;
}

TcpSocket::~TcpSocket() { Close(); }

std::error_code TcpSocket::Connect(const EndPoint& remote, std::chrono::milliseconds timeout) {
  Close();
  auto stream = Stream::Make();
  AsioError error;
  const tcp::endpoint target = Parse(remote, error);
  if (!error) stream->socket.open(target.protocol(), error);
  if (!error) stream->socket.native_non_blocking(true, error);
  if (error) return Standard(error);
  if (const std::error_code failure = ConnectWithin(stream->socket.native_handle(), target, timeout)) return failure;
  stream->Established();
  stream_ = std::move(stream);
  return {};
}

TcpSocket::Piece::Piece(Shared whole) : owner(whole), bytes(whole ? std::string_view(*whole) : std::string_view()) {}

void TcpSocket::Send(std::string bytes, SendDone done) {
  Send(std::vector<Piece>{std::make_shared<const std::string>(std::move(bytes))}, std::move(done));
}

void TcpSocket::Send(std::vector<Piece> pieces, SendDone done) { Send(std::move(pieces), std::move(done), false); }

void TcpSocket::SendAhead(std::vector<Piece> pieces, SendDone done) { Send(std::move(pieces), std::move(done), true); }

void TcpSocket::Send(std::vector<Piece> pieces, SendDone done, bool ahead) {
  if (!stream_) stream_ = Stream::Make();  // Unconnected, so the completion gets an error.
  std::erase_if(pieces, [](const Piece& piece) { return piece.bytes.empty(); });
  if (pieces.empty()) pieces.push_back(std::make_shared<const std::string>());
  Stream::Outgoing sending{
      .pieces = std::move(pieces), .done = std::move(done), .work = WorkInFlight(), .ahead = ahead};
  if (ahead && stream_->aside) sending.sentAt = std::chrono::steady_clock::now();
  for (const Piece& piece : sending.pieces) sending.bytes += piece.bytes.size();
  stream_->traffic.sent += sending.bytes;
  if (stream_->aside) {
    stream_->sender->handedHere.push_back({.stream = stream_, .sending = std::move(sending), .ahead = ahead});
    return;
  }
  stream_->Queue(std::move(sending));
}

void TcpSocket::SendToEach(std::span<const EachPart> parts, std::vector<Piece> pieces, std::function<void()> done) {
  auto shared = std::make_shared<const std::vector<Piece>>(std::move(pieces));
  auto toEach = std::make_shared<ToEach>(ToEach{.done = std::move(done), .shares = 0});
  // A share for each sending thread, and one for the polling thread's own sockets, the last.
  std::vector<std::shared_ptr<Share>> shares(senders.size() + 1);
  for (const EachPart& part : parts) {
    if (!part.socket->stream_ || !part.socket->stream_->IsOpen() || part.from >= part.to) continue;
    Stream& stream = *part.socket->stream_;
    size_t bytes = 0;
    for (const Piece& piece : std::span(*shared).subspan(part.from, part.to - part.from)) bytes += piece.bytes.size();
    stream.traffic.sent += bytes;
    std::shared_ptr<Share>& share = shares[stream.aside ? stream.sender->index : senders.size()];
    if (!share) {
      share = std::make_shared<Share>(Share{.pieces = shared,
                                            .toEach = toEach,
                                            .parts = {},
                                            .sender = stream.aside ? stream.sender : nullptr,
                                            .left = 0,
                                            .work = {}});
      ++toEach->shares;
    }
    share->parts.push_back({.stream = &stream, .from = part.from, .to = part.to, .bytes = bytes});
  }
  if (toEach->shares == 0) {
    toEach->shares = 1;
    return asio::post(TheNetwork().context, [toEach] { ToEachDone(*toEach); });
  }
  for (std::shared_ptr<Share>& share : shares) {
    if (!share) continue;
    if (share->sender) {
      share->sender->handedHere.push_back({.stream = nullptr, .sending = {}, .share = std::move(share)});
      continue;
    }
    const ShareHold whole(share);
    for (const Share::Part& part : share->parts) {
      part.stream->Queue({.bytes = part.bytes, .share = ShareHold(share), .from = part.from, .to = part.to});
    }
  }
}

TcpSocket::Written TcpSocket::EachWritten() const {
  if (!stream_) return {};
  return {.sends = stream_->eachSends.load(std::memory_order_relaxed),
          .bytes = stream_->eachBytes.load(std::memory_order_relaxed)};
}

bool TcpSocket::Failed() const { return stream_ && stream_->failed.load(std::memory_order_relaxed); }

void TcpSocket::Receive(ReceiveDone done) {
  if (!stream_) stream_ = Stream::Make();
  if (stream_->inAside) {
    stream_->receiveDone = std::move(done);
    askedAside.push_back({.stream = stream_});
    return;
  }
  stream_->socket.async_read_some(asio::buffer(stream_->chunk),
                                  [stream = stream_, done = std::move(done)](const AsioError& error, size_t count) {
                                    stream->Received(error, count, done);
                                  });
}

void TcpSocket::Close() {
  if (!stream_) return;
  AsioError ignored;
  stream_->abandoned = true;
  if (stream_->aside) {
    // The connection ends once the sending thread has written what was sent before, as far as the system takes it.
    stream_->sender->handedHere.push_back({.stream = stream_, .close = true});
    --stream_->sender->sockets;
  }
  if (stream_->inAside) askedAside.push_back({.stream = stream_, .close = true});
  if (stream_->aside || stream_->inAside) HandAside();
  stream_->socket.close(ignored);
  stream_.reset();
}

bool TcpSocket::IsOpen() const { return stream_ && stream_->IsOpen(); }

std::optional<EndPoint> TcpSocket::Local() const {
  if (stream_ && stream_->inAside) return Tcp::LocalOf(stream_->descriptor);
  AsioError error;
  return stream_ ? Plain(stream_->socket.local_endpoint(error), error) : std::nullopt;
}

std::optional<EndPoint> TcpSocket::Remote() const {
  if (stream_ && stream_->inAside) return Tcp::RemoteOf(stream_->descriptor);
  AsioError error;
  return stream_ ? Plain(stream_->socket.remote_endpoint(error), error) : std::nullopt;
}

std::error_code TcpSocket::SetBufferSizes(int receiveBytes, int sendBytes) {
  if (!stream_) return std::make_error_code(std::errc::not_connected);
  if (const std::error_code error = stream_->SetOption(SOL_SOCKET, SO_RCVBUF, receiveBytes)) return error;
  return stream_->SetOption(SOL_SOCKET, SO_SNDBUF, sendBytes);
}

std::error_code TcpSocket::SendAside() {
  if (!stream_ || !stream_->IsOpen()) return std::make_error_code(std::errc::not_connected);
  if (stream_->aside) return {};
  if (!stream_->outgoing.empty()) return std::make_error_code(std::errc::operation_in_progress);
  const int copy = ::dup(stream_->Descriptor());
  if (copy < 0) return LastError();
  AsioError error;
  Sender& sender = SenderForNewSocket();
  auto aside = std::make_unique<tcp::socket>(sender.context);
  aside->assign(stream_->Protocol(), copy, error);
  if (error) {
    ::close(copy);
    return Standard(error);
  }
  stream_->aside = std::move(aside);
  stream_->sender = &sender;
  ++sender.sockets;
  return {};
}

std::error_code TcpSocket::ReceiveAside() {
  if (!stream_ || !stream_->IsOpen()) return std::make_error_code(std::errc::not_connected);
  if (stream_->inAside) return {};
  const tcp::socket::protocol_type protocol = stream_->Protocol();
  AsioError error;
  // Let go of by the polling thread's socket, whose waits would wake that thread whenever bytes came.
  const int descriptor = stream_->socket.release(error);
  if (error) return Standard(error);
  auto inAside = std::make_unique<tcp::socket>(TheReader().context);
  inAside->assign(protocol, descriptor, error);
  if (error) {
    ::close(descriptor);
    return Standard(error);
  }
  stream_->descriptor = descriptor;
  stream_->inAside = std::move(inAside);
  return {};
}

std::error_code TcpSocket::SetKeepAlive(std::chrono::milliseconds idle, std::chrono::milliseconds interval) {
  if (!stream_) return std::make_error_code(std::errc::not_connected);
  const auto seconds = [](auto time) {
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(time).count());
  };
  if (const std::error_code error = stream_->SetOption(IPPROTO_TCP, TCP_KEEPIDLE, seconds(idle))) return error;
  if (const std::error_code error = stream_->SetOption(IPPROTO_TCP, TCP_KEEPINTVL, seconds(interval))) return error;
  return stream_->SetOption(SOL_SOCKET, SO_KEEPALIVE, 1);
}

struct TcpListener::Door : std::enable_shared_from_this<Door> {
  void AcceptNext() {
    acceptor.async_accept([self = shared_from_this()](const AsioError& error, tcp::socket accepted) {
      if (!self->acceptor.is_open()) return;
      self->AcceptNext();
      if (error) return;
      TcpSocket socket;
      socket.stream_ = TcpSocket::Stream::Make();
      socket.stream_->socket = std::move(accepted);
      socket.stream_->Established();
      Debug::Contain([&] { self->onAccepted(std::move(socket)); });
    });
  }

  tcp::acceptor acceptor{TheNetwork().context};
  std::function<void(TcpSocket)> onAccepted;
};

TcpListener::TcpListener(const EndPoint& local, std::function<void(TcpSocket)> onAccepted)
    : door_(std::make_shared<Door>()) {
  tcp::acceptor& acceptor = door_->acceptor;
  AsioError error;
  const tcp::endpoint point = Parse(local, error);
  if (!error) acceptor.open(point.protocol(), error);
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(point, error);
  if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
  if (error) throw std::system_error(Standard(error), "cannot listen on " + local.address);
  door_->onAccepted = std::move(onAccepted);
  door_->AcceptNext();
}

TcpListener::~TcpListener() {
  AsioError ignored;
  door_->acceptor.close(ignored);
}

int TcpListener::Port() const { return door_->acceptor.local_endpoint().port(); }

void Tcp::Poll(std::chrono::milliseconds patience) {
  if (!network) return;
  isPolling = true;
  asio::io_context& context = network->context;
  context.restart();
  // What was sent since the last completion goes before the wait, and what each completion sends after it.
  HandAside();
  // Counted before each one that may run, so that none shares its count with one that ran before it.
  ++completions;
  if (patience.count() > 0 && context.run_one_for(patience) > 0) ++completions;
  HandAside();
  // Bounded, so that a peer that never stops sending cannot hold up the frame.
  constexpr int kMaxCompletions = 1024;
  for (int count = 0; count < kMaxCompletions && context.poll_one() > 0; HandAside(), ++completions) ++count;
}

bool Tcp::PollAside() {
  if (!network) return false;
  HandAside();
  outsidePoll = true;
  bool ran = false;
  for (bool (*const complete)() : {&CompleteGot, &RunDoneAside}) {
    if (complete()) {
      ran = true;
      HandAside();
    }
  }
  outsidePoll = false;
  return ran;
}

void Tcp::SetSendingThreads(unsigned count) { sendingThreads = count; }

std::chrono::nanoseconds Tcp::SendsDoneTime() { return sendsDoneTime; }

Tcp::ReplyWaits Tcp::TakeReplyWaits() {
  std::array<uint32_t, WaitCounts::kSteps + 1> counts{};
  ReplyWaits waits;
  for (size_t step = 0; step < counts.size(); ++step) {
    counts[step] = replyWaits.steps[step].exchange(0, std::memory_order_relaxed);
    waits.count += counts[step];
  }
  waits.longest = std::chrono::nanoseconds(replyWaits.longest.exchange(0, std::memory_order_relaxed));
  // The upper end of the step that holds it, no more than the longest; beyond the last step, the longest.
  const uint64_t within = waits.count - waits.count / 100;
  uint64_t counted = 0;
  for (size_t step = 0; step < counts.size() && waits.count > 0; ++step) {
    counted += counts[step];
    if (counted < within) continue;
    const std::chrono::nanoseconds end = (step + 1) * WaitCounts::kStep;
    waits.p99 = step < WaitCounts::kSteps ? std::min(end, waits.longest) : waits.longest;
    break;
  }
  return waits;
}

bool Tcp::OthersPosted() { return postedByOthers.load(std::memory_order_relaxed) > 0; }

uint64_t Tcp::Completions() { return completions; }

void Tcp::Post(std::function<void()> action) {
  if (isPolling) return asio::post(network->context, std::move(action));
  ++postedByOthers;
  asio::post(network->context, [action = std::move(action)] {
    --postedByOthers;
    action();
  });
}

std::vector<std::string> Tcp::Resolve(const std::string& host) {
  AsioError error;
  asio::ip::make_address(host, error);
  if (!error) return {host};
  std::vector<std::string> addresses;
  if (host.empty()) return addresses;
  int ipv4Count = 0;
  tcp::resolver resolver(TheNetwork().context);
  for (const auto& entry : resolver.resolve(host, "", tcp::resolver::flags(), error)) {
    const asio::ip::address address = entry.endpoint().address();
    addresses.insert(address.is_v4() ? addresses.begin() + ipv4Count++ : addresses.end(), address.to_string());
  }
  return addresses;
}

std::string Tcp::HostName() { return asio::ip::host_name(); }

namespace {

template <class Name>
std::optional<EndPoint> EndOf(int socket, Name name) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (name(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return std::nullopt;
  std::array<char, INET6_ADDRSTRLEN> text{};
  EndPoint point;
  if (address.ss_family == AF_INET) {
    const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &ipv4.sin_addr, text.data(), text.size());
    point.port = ntohs(ipv4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &ipv6.sin6_addr, text.data(), text.size());
    point.port = ntohs(ipv6.sin6_port);
  } else {
    return std::nullopt;
  }
  point.address = text.data();
  return point;
}

}  // namespace

std::optional<EndPoint> Tcp::LocalOf(int socket) { return EndOf(socket, ::getsockname); }
std::optional<EndPoint> Tcp::RemoteOf(int socket) { return EndOf(socket, ::getpeername); }

std::vector<Tcp::Traffic> Tcp::OpenTraffic() {
  std::vector<Traffic> traffic;
  if (!network) return traffic;
  for (const auto& known : network->streams) {
    if (const auto stream = known.lock(); stream && stream->IsOpen()) traffic.push_back(stream->traffic);
  }
  return traffic;
}
