/*
 * Closes a descriptor with its owner and wraps the system calls on it, repeating those that a
 * signal interrupts. Pipes and files are opened close-on-exec, so programs started later do not
 * inherit them.
 */
#include "platform/descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

Descriptor::~Descriptor() {
  if (number_ < 0) return;
  // Closing may change errno, and a caller may still want to read why an earlier call failed.
  const int earlierFailure = errno;
  ::close(number_);
  errno = earlierFailure;
}

std::pair<Descriptor, Descriptor> Descriptor::Pipe() {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  return {Descriptor(ends[0]), Descriptor(ends[1])};
}

Descriptor Descriptor::ForReading(const std::filesystem::path& file) {
  return Descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
}

bool Descriptor::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    // A pipe or socket may take only part of the bytes; the rest goes out in the next round.
    const ssize_t count = TEMP_FAILURE_RETRY(::write(number_, bytes.data(), bytes.size()));
    if (count < 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

ssize_t Descriptor::ReadInto(std::string& bytes) const {
  std::array<char, 64 * 1024> chunk;
  const ssize_t count = TEMP_FAILURE_RETRY(::read(number_, chunk.data(), chunk.size()));
  if (count > 0) bytes.append(chunk.data(), count);
  return count;
}

ssize_t Descriptor::ReadAt(int64_t at, std::span<char> bytes) const {
  // Leaves the file's own read position where it was.
  return TEMP_FAILURE_RETRY(::pread(number_, bytes.data(), bytes.size(), at));
}

bool Descriptor::WaitReadable(std::chrono::milliseconds timeout) const {
  pollfd watched{number_, POLLIN, 0};
  // A negative timeout would make poll wait without end, so it becomes 0.
  return TEMP_FAILURE_RETRY(::poll(&watched, 1, std::max(0, static_cast<int>(timeout.count())))) > 0;
}
