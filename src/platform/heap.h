// What the process's heap keeps of the memory that it has freed, and giving it back to the system.
#pragma once

#include <cstddef>

namespace Heap {

/// Blocks of at least this many bytes are mapped apart, each going back to the system as soon as it is freed.
/// Without it the system's allocator raises that length each time such a block is freed.
void MapBlocksApartFrom(size_t bytes);

/// Gives what the heap keeps freed back to the system, as far as it can.
void GiveBack();
/// How many times the heap has been given back.
int TimesGivenBack();

}  // namespace Heap
