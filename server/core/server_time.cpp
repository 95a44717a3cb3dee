#include "server/core/server_time.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "base/clock.h"
#include "base/strings.h"
#include "platform/descriptor.h"
#include "platform/file_watch.h"
#include "platform/tcp.h"

namespace ServerTime {
namespace {

constexpr int kDaysPerWeek = 7;

/// Set on the server's thread; read on others too, as by the log of the message library's lines.
std::atomic<int64_t> nowMs = 0;
int64_t shiftMs = 0;
int utcOffset = 0;
std::filesystem::path clockFile;
/// Reading the file at each request took some 3 % of the server's thread under a crowd of a thousand players: it is
/// read when it may have changed, which a test that sets the clock makes it before its next request.
std::unique_ptr<Files::Watch> clockWatch;
/// Even a look at the watch took some 6 % of the server's thread in a burst of world lines, as a look at each request:
/// it is looked at once in each completion that the server runs. A request served in a completion came whole before
/// it began, and so after whatever the test had written before it sent the request.
std::optional<uint64_t> lookedIn;
/// What it held when it was last read whole.
std::optional<int64_t> writtenMs;
bool readAgain = true;
/// The file, held open since the watch last began to follow it: opening it by its path at each change, every 5 ms in
/// the bench, took some 17 µs of the server's thread each time, most of it in finding the file and making its opening,
/// some 4 % of the thread beside a crowd of a thousand players, where reading it where it lies takes a system call.
Descriptor clockOpen;
std::optional<uint64_t> openedAt;

/// What the file holds, or nothing while it is missing or caught as it is written.
std::optional<int64_t> ReadClock() {
  if (!clockOpen || openedAt != clockWatch->Follows()) {
    clockOpen = Descriptor::ForReading(clockFile);
    openedAt = clockWatch->Follows();
  }
  if (!clockOpen) return std::nullopt;
  // Milliseconds take 13 digits, and far fewer than these.
  std::array<char, 32> bytes{};
  const ssize_t count = clockOpen.ReadAt(0, bytes);
  if (count <= 0 || count == std::ssize(bytes)) return std::nullopt;
  return Strings::Parse<int64_t>(std::string_view(bytes.data(), count));
}

DateTime DateOf(int64_t time) { return DateTime::FromUnixMs(time * kMsPerSecond, utcOffset).Date(); }

int64_t TimeOf(DateTime date) { return date.ToUnixMs(utcOffset) / kMsPerSecond; }

}  // namespace

int64_t Now() { return nowMs.load(std::memory_order_relaxed) / kMsPerSecond; }

int64_t NowMs() { return nowMs.load(std::memory_order_relaxed); }

int UtcOffset() { return utcOffset; }

int64_t EndOfDay(int64_t time) { return TimeOf(DateOf(time).AddDays(1)); }

int64_t EndOfWeek(int64_t time) {
  const DateTime date = DateOf(time);
  const int daysSinceMonday = (date.DayOfWeek() + kDaysPerWeek - 1) % kDaysPerWeek;
  return TimeOf(date.AddDays(kDaysPerWeek - daysSinceMonday));
}

int64_t EndOfMonth(int64_t time) {
  const DateTime date = DateOf(time);
  return TimeOf(DateTime(date.Year(), date.Month() + 1, 1));
}

void SetUtcOffset(int seconds) { utcOffset = seconds; }

void FollowFile(std::filesystem::path file) {
  clockFile = std::move(file);
  clockWatch = clockFile.empty() ? nullptr : std::make_unique<Files::Watch>(clockFile);
  writtenMs.reset();
  readAgain = true;
  lookedIn.reset();
  clockOpen = Descriptor();
  openedAt.reset();
}

void Shift(int64_t milliseconds) { shiftMs += milliseconds; }

void Refresh() {
  if (clockFile.empty()) {
    nowMs.store(Clock::UnixMs() + shiftMs, std::memory_order_relaxed);
    return;
  }
  const bool newCompletion = std::exchange(lookedIn, Tcp::Completions()) != Tcp::Completions();
  if (readAgain || (newCompletion && clockWatch->MayHaveChanged())) {
    // A read that failed may have found the file as it was replaced.
    if (readAgain) clockOpen = Descriptor();
    const std::optional<int64_t> written = ReadClock();
    // A file caught as it is written, or missing, is read again at the next request.
    readAgain = !written;
    if (written) writtenMs = written;
  }
  if (writtenMs) nowMs.store(*writtenMs + shiftMs, std::memory_order_relaxed);
}

}  // namespace ServerTime
