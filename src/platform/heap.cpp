#include "platform/heap.h"

#include <malloc.h>

#include <atomic>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define VUZI_SANITIZED_HEAP 1
#endif
#endif

void Heap::MapBlocksApartFrom(size_t bytes) { ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)); }

namespace {

std::atomic<int> timesGivenBack = 0;

}  // namespace

void Heap::GiveBack() {
  ++timesGivenBack;
#ifdef VUZI_SANITIZED_HEAP
  // The sanitizer's allocator is not the system's, which `malloc_trim` asks: it gives back on its own only at a later
  // free of the same size after a while, so that what an attack had made a test build hold could stay for good.
  __sanitizer_purge_allocator();
#else
  ::malloc_trim(0);
#endif
}

int Heap::TimesGivenBack() { return timesGivenBack; }
