/*
 * Runs posted jobs on threads that are added as the load grows. One mutex guards the queue and the
 * counts, and one condition variable wakes both the serving threads and those in Wait, so each
 * change notifies all of them.
 */
#include "platform/worker_pool.h"

#include <system_error>

#include "base/debug.h"

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Post(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  waiting_.push_back({{}, std::move(job)});
  ++unfinished_;
  try {
    // Running jobs count too: with one thread busy and a second job posted, unfinished_ is 2 and a
    // second thread starts if maxThreads_ allows it.
    if (threads_.size() < std::min(unfinished_, maxThreads_)) AddThread();
  } catch (const std::system_error&) {
    // A job that no thread will ever take would hold up every Wait for good.
    if (threads_.empty()) {
      waiting_.pop_back();
      --unfinished_;
      throw;
    }
  }
  changed_.notify_all();
}

bool WorkerPool::Start() {
  const std::lock_guard lock(mutex_);
  try {
    if (threads_.empty()) AddThread();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void WorkerPool::AddThread() { threads_.emplace_back(&WorkerPool::Serve, this); }

void WorkerPool::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return unfinished_ == 0; });
}

void WorkerPool::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // Closing alone does not end a thread; it leaves only once the queue is empty, so queued jobs
    // still run.
    if (waiting_.empty()) return;
    {
      // The inner block destroys the job, with all it captured, before unfinished_ falls, so
      // nothing of it is left when Wait returns.
      const Job job = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      Debug::Contain(job.run);
    }
    lock.lock();
    --unfinished_;
    changed_.notify_all();
  }
}
