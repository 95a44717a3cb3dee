// Threads that run jobs away from the frame loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/work_in_flight.h"

/// Threads start with the first jobs. A pool of one thread runs its jobs in the order they were posted.
class WorkerPool {
 public:
  explicit WorkerPool(size_t maxThreads) : maxThreads_(maxThreads) {}
  /// Finishes every job first.
  ~WorkerPool();

  /// An exception that leaves the job is reported through the log. When the system gives the pool no thread at all,
  /// the job is dropped and the `std::system_error` reaches the caller.
  void Post(std::function<void()> job);
  /// Has a thread running, so that a job posted next is taken. False when the system refuses to start one.
  bool Start();
  /// Blocks until every job posted so far has ended.
  void Wait();

 private:
  struct Job {
    WorkInFlight work;
    std::function<void()> run;
  };

  void Serve();
  /// With the lock held. Throws as `std::thread` does.
  void AddThread();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  size_t unfinished_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};
