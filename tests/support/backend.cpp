/*
 * Counts virtual time in an anonymous shared mapping, so that processes forked after construction
 * advance one clock.
 */
#include "support/backend.h"

#include <sys/mman.h>

#include <new>

Backend::Backend() {
  void* shared = ::mmap(nullptr, sizeof *elapsed_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::bad_alloc();
  elapsed_ = new (shared) std::chrono::nanoseconds(0);
}

// Unmaps only this process's view; other processes keep theirs.
Backend::~Backend() { ::munmap(elapsed_, sizeof *elapsed_); }

std::int64_t Backend::UnixMs() const {
  // Part milliseconds are cut off: 1.9 ms elapsed adds 1.
  return kStartUnixMs + std::chrono::duration_cast<std::chrono::milliseconds>(*elapsed_).count();
}

void Backend::Advance(std::chrono::nanoseconds duration) { *elapsed_ += duration; }
