// The groups of the bench's figures, each of which fails alone, and the threads and waits within a group, which fail
// its group rather than the whole bench.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// Runs a group of figures; one that fails is told on the error stream and as a figure `bench_NAME_failed 1`, and the
/// bench goes on to the next, ending with a failure.
void Group(std::string_view name, const std::function<void()>& figures);
/// Whether a group has failed so far.
bool AnyGroupFailed();

void Report(std::string_view name, double value);
/// A figure told in one word, such as the request that held a thread longest, on its own line among the others. A
/// value that is not a number, as the percentile of no samples, is told as `none`.
void Report(std::string_view name, std::string_view words);

/// A thread of a group. What its work throws is kept and thrown again on the group's own thread by `Join` or
/// `ThrowIfFailed`, so that its group fails alone, where thrown on the thread itself it ended the whole bench. Its end,
/// as when its group fails meanwhile, asks the work to stop and waits for it; work that loops until it is stopped
/// looks at its stop token.
class GroupThread {
 public:
  GroupThread() = default;
  explicit GroupThread(std::function<void(std::stop_token)> work);
  explicit GroupThread(std::function<void()> work)
      : GroupThread(std::function<void(std::stop_token)>([work = std::move(work)](std::stop_token) { work(); })) {}
  GroupThread(GroupThread&&) = default;
  GroupThread& operator=(GroupThread&&) = default;
  ~GroupThread() = default;

  /// Asks the work to stop, without waiting.
  void Stop() { thread_.request_stop(); }
  /// Waits for the work to end, and throws what it threw.
  void Join();
  /// Throws what the work threw, if it has ended so.
  void ThrowIfFailed() const;
  bool Failed() const { return failure_ && failure_->failed; }

 private:
  struct Failure {
    std::atomic<bool> failed = false;
    std::exception_ptr error;
  };
  std::shared_ptr<Failure> failure_;
  std::jthread thread_;
};

/// Waits for every thread, and then throws what the first that failed threw.
void JoinAll(std::vector<GroupThread>& threads);

/// The longest that the bench waits for any one answer or state: a server that has stopped answering fails the
/// group after it, rather than holding the bench for good.
constexpr auto kLongestWait = std::chrono::seconds(120);

/// Waits until `done` holds, looking again every `step`, and throws what the threads threw as soon as one has failed,
/// or, past `kLongestWait` (or `most`), a failure that names `what`.
void WaitFor(const std::function<bool()>& done, const std::string& what,
             const std::vector<const GroupThread*>& threads = {},
             std::chrono::steady_clock::duration most = kLongestWait,
             std::chrono::steady_clock::duration step = std::chrono::milliseconds(10));

/// Lets the socket's reads and writes wait `kLongestWait` at most, so that a server that stops answering fails the
/// group that waits for it.
void BoundWaits(int socket);
/// A read of the socket that throws when it has closed, naming `what`, or when nothing has come by `until`, as an
/// answer that has not come in `kLongestWait` while pushes kept coming.
size_t Receive(int socket, std::span<char> bytes, const char* what,
               std::chrono::steady_clock::time_point until = std::chrono::steady_clock::now() + kLongestWait);
