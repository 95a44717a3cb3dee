#include "platform/heap.h"

#include <malloc.h>

void Heap::MapBlocksApartFrom(size_t bytes) { ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)); }

void Heap::GiveBack() { ::malloc_trim(0); }
