// The start of every test executable.
#include <gmock/gmock.h>

// The software GL driver and the sound system keep memory to the very end; leaks of ours would drown in their reports.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
