#include "server/core/server_log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/format.h"
#include "server/core/server_time.h"

namespace ServerLog {
namespace {

constexpr std::string_view kTag = "Server";

struct While {
  std::string address;
  int64_t endsMs = 0;
  Debug::Severity severity = Debug::Severity::Info;
  std::string line;  ///< The last line of the kind, which the count is told with.
  int64_t leftOut = 0;
  /// Told whatever the severity that the log shows (`Tell`).
  bool always = false;
};

/// How often the whiles are looked at for their end.
constexpr int64_t kSweepMs = 1000;

/// By address and kind, as `Key` gives them.
std::map<std::string, While, std::less<>> whiles;
/// Of each address in `whiles`, how many kinds it has there.
std::map<std::string, size_t, std::less<>> kindsOf;
int64_t nextSweepMs = 0;
/// The refusals that came while `whiles` was full, told together once a while.
int64_t beyondWhiles = 0;
int64_t beyondSinceMs = 0;

struct File {
  std::filesystem::path path;
  size_t most = 0;
  size_t written = 0;
};
File file;

void Open() {
  if (!std::freopen(file.path.c_str(), "a", stderr)) {
    throw std::runtime_error(Format("cannot write the log to {0}", file.path.string()));
  }
  // A file would be buffered in blocks, and a line that a crash or a kill leaves in the buffer would be lost.
  std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
}

/// The file is written under the logger's lock, and by `Tell` beside it.
std::mutex& appending = *new std::mutex;

void Append(std::string_view line) {
  const std::scoped_lock lock(appending);
  const size_t length = std::min(line.size() + 1, file.most);
  if (file.written > 0 && file.written + length > file.most) {
    std::error_code failure;
    std::filesystem::rename(file.path, file.path.string() + ".1", failure);
    // Where it cannot be moved aside, it starts again in place rather than outgrow its size.
    Open();
    if (failure) std::filesystem::resize_file(file.path, 0, failure);
    file.written = 0;
  }
  std::fwrite(line.data(), 1, length - 1, stderr);
  std::fputc('\n', stderr);
  file.written += length;
}

/// A line as the logger writes its own, written whatever the severity that it shows.
void Write(std::string_view line) {
  const std::string whole = Format("I {0}│{1}│{2}", Clock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss.fff"), kTag, line);
  if (file.most > 0) return Append(whole);
  std::fprintf(stderr, "%s\n", whole.c_str());
}

void Log(Debug::Severity severity, bool always, std::string_view line) {
  if (always) return Write(line);
  if (severity >= Debug::Severity::Warning) {
    Debug::LogW(line, kTag);
  } else {
    Debug::LogI(line, kTag);
  }
}

std::string Key(std::string_view address, std::string_view kind) { return Format("{0} {1}", address, kind); }

using Whiles = decltype(whiles);

Whiles::iterator Erase(Whiles::iterator entry) {
  const auto kinds = kindsOf.find(entry->second.address);
  if (kinds != kindsOf.end() && --kinds->second == 0) kindsOf.erase(kinds);
  return whiles.erase(entry);
}

void TellLeftOut(const While& ended) {
  Log(ended.severity, ended.always,
      Format("{0} more like this of {1} in the last {2} s: {3}", ended.leftOut, ended.address,
             kRefusalWhileMs / kMsPerSecond, ended.line));
}

/// A line a while for each address and kind.
void Whiled(Debug::Severity severity, bool always, const std::string& address, std::string_view kind,
            std::string_view line) {
  const int64_t now = ServerTime::NowMs();
  std::string key = Key(address, kind);
  auto known = whiles.find(key);
  if (known == whiles.end()) {
    if (const auto kinds = kindsOf.find(address); kinds != kindsOf.end() && kinds->second >= kMostKindsOfAnAddress) {
      key = Key(address, kOtherKinds);
      known = whiles.find(key);
    }
  }
  if (known != whiles.end() && now < known->second.endsMs) {
    known->second.line = line;
    ++known->second.leftOut;
    return;
  }
  if (known != whiles.end()) {
    if (known->second.leftOut > 0) TellLeftOut(known->second);
    Erase(known);
  }
  if (whiles.size() >= kMostWhiles) {
    ++beyondWhiles;
    return;
  }
  Log(severity, always, line);
  whiles.try_emplace(key, While{address, now + kRefusalWhileMs, severity, std::string(line), 0, always});
  ++kindsOf[address];
}

}  // namespace

void WriteTo(const std::filesystem::path& path, size_t bytes) {
  file = {path, bytes, 0};
  Open();
  std::error_code failure;
  const auto size = std::filesystem::file_size(path, failure);
  file.written = failure ? 0 : static_cast<size_t>(size);
  Debug::SetConsole(Append);
}

void Refused(Debug::Severity severity, const std::string& address, std::string_view kind, std::string_view line) {
  Whiled(severity, false, address, kind, line);
}

void Tell(uint32_t player, std::string_view kind, std::string_view line) {
  Whiled(Debug::Severity::Info, true, Format("player {0}", player), kind, line);
}

void Sweep() {
  ServerTime::Refresh();
  const int64_t now = ServerTime::NowMs();
  if (now < nextSweepMs) return;
  nextSweepMs = now + kSweepMs;
  for (auto entry = whiles.begin(); entry != whiles.end();) {
    While& ended = entry->second;
    if (now < ended.endsMs) {
      ++entry;
    } else if (ended.leftOut > 0) {
      // Those refused from now on belong to the next while.
      TellLeftOut(ended);
      ended.leftOut = 0;
      ended.endsMs = now + kRefusalWhileMs;
      ++entry;
    } else {
      entry = Erase(entry);
    }
  }
  if (beyondWhiles > 0 && now >= beyondSinceMs + kRefusalWhileMs) {
    Debug::LogW(Format("{0} more refusals of addresses and kinds beyond the {1} that the log follows at once",
                       beyondWhiles, kMostWhiles),
                kTag);
    beyondWhiles = 0;
    beyondSinceMs = now;
  }
}

}  // namespace ServerLog
