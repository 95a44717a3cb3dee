#include "platform/worker_pool.h"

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
  if (threads_.size() < std::min(unfinished_, maxThreads_)) threads_.emplace_back(&WorkerPool::Serve, this);
  changed_.notify_all();
}

void WorkerPool::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return unfinished_ == 0; });
}

void WorkerPool::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    {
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
