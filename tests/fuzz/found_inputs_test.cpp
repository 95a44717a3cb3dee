// The table of inputs for the readers of outside bytes: the seeds that the fuzzer starts from, and each input that it
// once found to break a reader (a file named after the fault, beside the seeds). Every one of them, and every cut of
// it, is read again on every test run.

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/fuzz/readers.h"

namespace {

TEST(FoundInputs, EachSeedAndFoundInputAndEveryCutOfItIsReadWithoutAFault) {
  FuzzReaders::Prepare();
  const Files::Path table = Files::Path(VUZI_SOURCE_DIR) / "tests/fuzz/seeds";
  for (const FuzzReaders::Reader& reader : FuzzReaders::All()) {
    const std::vector<Files::Path> inputs = Files::List(table / reader.name);
    EXPECT_FALSE(inputs.empty()) << reader.name << " has no seed";
    for (const Files::Path& input : inputs) {
      SCOPED_TRACE(input.string());
      const std::string bytes = Files::Read(input);
      for (size_t length = 0; length <= bytes.size(); ++length) reader.read(std::string_view(bytes).substr(0, length));
    }
  }
}

}  // namespace
