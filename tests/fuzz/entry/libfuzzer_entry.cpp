// The entry of the fuzzer. VUZI_FUZZ_READER names the reader that it feeds (see readers.h).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/readers.h"

namespace {

// Set once at start. The process exits if no reader is found, so the function called for each
// input uses it without a check.
const FuzzReaders::Reader* reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("VUZI_FUZZ_READER");
  // An unset variable gives null, which must not become a string_view.
  reader = name ? FuzzReaders::Find(name) : nullptr;
  if (!reader) {
    std::fprintf(stderr, "VUZI_FUZZ_READER must name one of:");
    for (const FuzzReaders::Reader& each : FuzzReaders::All()) std::fprintf(stderr, " %s", each.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  // Has to come before the first read.
  FuzzReaders::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  reader->read(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
