#include "server/core/server_log.h"

#include <google/protobuf/stubs/logging.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/json.h"
#include "base/utf8.h"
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
};

/// How often the whiles are looked at for their end.
constexpr int64_t kSweepMs = 1000;
int64_t nextSweepMs = 0;

/// The whiles of one sort of lines, by address and kind as `Key` gives them, with how many kinds each address has
/// there, and the lines that came while they were full, told together once a while. The refusals and the players'
/// lines are followed apart, so that however many players sign in within a while, the refusals keep their whiles.
struct Followed {
  std::string_view lines;  ///< What they are, as the count of those beyond tells them.
  bool always = false;     ///< Told whatever the severity that the log shows (`Tell`).
  std::map<std::string, While, std::less<>> whiles;
  std::map<std::string, size_t, std::less<>> kindsOf;
  int64_t beyond = 0;
  int64_t beyondSinceMs = 0;
};
Followed refusals{.lines = "refusals of addresses and kinds"};
Followed players{.lines = "lines of players and kinds", .always = true};
/// The message library's lines, by the place in it that wrote them, which may be on any thread.
Followed library{.lines = "lines of the message library"};
std::mutex& libraryLock = *new std::mutex;
const std::string kLibrary = "the message library";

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

/// Whether a viewer or a terminal could read a line otherwise with the character in it: controls, such as DEL and those
/// of U+0080 to U+009F, among them the next line (U+0085); the line and paragraph separators (U+2028, U+2029); and the
/// characters of format, such as the marks and overrides of direction (U+200E, U+202E, U+2066...), which turn the rest
/// of a line around, and those that are not seen, which hide what stands between.
bool IsMisread(char32_t character) {
  if (character < 0x80) return character == 0x7F;  // JSON has escaped the controls below
  switch (u_charType(static_cast<UChar32>(character))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return false;
  }
}

/// A character of quoted text and where its bytes lie.
struct Character {
  char32_t character;
  size_t start;
  size_t end;
};

bool IsPicture(char32_t character) {
  return u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_EXTENDED_PICTOGRAPHIC);
}

/// Whether the joiner at `at` makes one picture of those beside it, as a family or a profession is written, the
/// picture before it with its presentation (U+FE0F) or skin tone: seen as one, it misleads nobody, and escaped, a name
/// of them read as a row of pictures and numbers.
bool JoinsPictures(const std::vector<Character>& characters, size_t at) {
  constexpr char32_t kJoiner = 0x200D, kPicturePresentation = 0xFE0F;
  if (characters[at].character != kJoiner || at + 1 >= characters.size() || !IsPicture(characters[at + 1].character)) {
    return false;
  }
  size_t before = at;
  while (before > 0 &&
         (characters[before - 1].character == kPicturePresentation ||
          u_hasBinaryProperty(static_cast<UChar32>(characters[before - 1].character), UCHAR_EMOJI_MODIFIER))) {
    --before;
  }
  return before > 0 && IsPicture(characters[before - 1].character);
}

/// How many characters after the black flag at `at` are the tags that make it a region's flag, as Scotland's: a few
/// letters and digits of tags and the tag that ends them (U+E007F), kept so that the flag reads as one. Tags of any
/// other kind, or more of them, would hide text, and are escaped.
size_t FlagTagsAfter(const std::vector<Character>& characters, size_t at) {
  constexpr char32_t kBlackFlag = 0x1F3F4, kEndTag = 0xE007F;
  constexpr size_t kMostRegionTags = 7;
  const auto isRegionTag = [](char32_t tag) {
    return (tag >= 0xE0030 && tag <= 0xE0039) || (tag >= 0xE0061 && tag <= 0xE007A);
  };
  if (characters[at].character != kBlackFlag) return 0;
  size_t tags = 0;
  while (at + tags + 1 < characters.size() && tags < kMostRegionTags &&
         isRegionTag(characters[at + tags + 1].character)) {
    ++tags;
  }
  const bool ended = at + tags + 1 < characters.size() && characters[at + tags + 1].character == kEndTag;
  return tags > 0 && ended ? tags + 1 : 0;
}

std::string Key(std::string_view address, std::string_view kind) { return Format("{0} {1}", address, kind); }

using Whiles = decltype(Followed::whiles);

Whiles::iterator Erase(Followed& followed, Whiles::iterator entry) {
  const auto kinds = followed.kindsOf.find(entry->second.address);
  if (kinds != followed.kindsOf.end() && --kinds->second == 0) followed.kindsOf.erase(kinds);
  return followed.whiles.erase(entry);
}

void TellLeftOut(const Followed& followed, const While& ended) {
  Log(ended.severity, followed.always,
      Format("{0} more like this of {1} in the last {2} s: {3}", ended.leftOut, ended.address,
             kRefusalWhileMs / kMsPerSecond, ended.line));
}

/// A line a while for each address and kind.
void Whiled(Followed& followed, Debug::Severity severity, const std::string& address, std::string_view kind,
            std::string_view line) {
  Whiles& whiles = followed.whiles;
  const int64_t now = ServerTime::NowMs();
  std::string key = Key(address, kind);
  auto known = whiles.find(key);
  if (known == whiles.end()) {
    if (const auto kinds = followed.kindsOf.find(address);
        kinds != followed.kindsOf.end() && kinds->second >= kMostKindsOfAnAddress) {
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
    if (known->second.leftOut > 0) TellLeftOut(followed, known->second);
    Erase(followed, known);
  }
  if (whiles.size() >= kMostWhiles) {
    ++followed.beyond;
    return;
  }
  Log(severity, followed.always, line);
  whiles.try_emplace(key, While{address, now + kRefusalWhileMs, severity, std::string(line), 0});
  ++followed.kindsOf[address];
}

/// Tells the counts of the whiles that have ended.
void Sweep(Followed& followed, int64_t now) {
  for (auto entry = followed.whiles.begin(); entry != followed.whiles.end();) {
    While& ended = entry->second;
    if (now < ended.endsMs) {
      ++entry;
    } else if (ended.leftOut > 0) {
      // Those refused from now on belong to the next while.
      TellLeftOut(followed, ended);
      ended.leftOut = 0;
      ended.endsMs = now + kRefusalWhileMs;
      ++entry;
    } else {
      entry = Erase(followed, entry);
    }
  }
  if (followed.beyond > 0 && now >= followed.beyondSinceMs + kRefusalWhileMs) {
    Log(Debug::Severity::Warning, followed.always,
        Format("{0} more {1} beyond the {2} that the log follows at once", followed.beyond, followed.lines,
               kMostWhiles));
    followed.beyond = 0;
    followed.beyondSinceMs = now;
  }
}

/// A line of the message library, which writes one for each frame whose text is not UTF-8, as the client's own code
/// never sends it: such a frame is refused, and its refusal told as the others (`Refused`). Told a line a while for
/// each place of the library, the rest counted, as a peer's refusals are.
void FromLibrary(google::protobuf::LogLevel level, const char* filename, int line, const std::string& message) {
  const std::string place = Format("{0}:{1}", std::filesystem::path(filename).filename().string(), line);
  const std::string text = Format("The message library at {0}: {1}", place, message);
  // The library stops the server after it.
  if (level == google::protobuf::LOGLEVEL_FATAL) return Debug::LogE(text, kTag);
  const Debug::Severity severity =
      level == google::protobuf::LOGLEVEL_INFO ? Debug::Severity::Info : Debug::Severity::Warning;
  const std::scoped_lock lock(libraryLock);
  Whiled(library, severity, kLibrary, place, text);
}

}  // namespace

void TakeLibraryLines() { google::protobuf::SetLogHandler(FromLibrary); }

void WriteTo(const std::filesystem::path& path, size_t bytes) {
  file = {path, bytes, 0};
  Open();
  std::error_code failure;
  const auto size = std::filesystem::file_size(path, failure);
  file.written = failure ? 0 : static_cast<size_t>(size);
  Debug::SetConsole(Append);
}

std::string Quoted(std::string_view text) {
  const std::string json = Json(std::string(text)).Dump();
  std::vector<Character> characters;
  for (size_t at = 0; at < json.size();) {
    const size_t start = at;
    characters.push_back({Utf8::Next(json, at), start, 0});
    characters.back().end = at;
  }
  std::string quoted;
  quoted.reserve(json.size());
  for (size_t at = 0; at < characters.size(); ++at) {
    const auto [character, start, end] = characters[at];
    if (const size_t tags = FlagTagsAfter(characters, at); tags > 0) {
      quoted.append(json, start, characters[at + tags].end - start);
      at += tags;
    } else if (!IsMisread(character) || JoinsPictures(characters, at)) {
      quoted.append(json, start, end - start);
    } else if (character <= 0xFFFF) {
      quoted += Format("\\u{0:x4}", static_cast<uint32_t>(character));
    } else {
      // As JSON writes a character beyond the first plane: its two halves.
      const uint32_t beyond = character - 0x10000;
      quoted += Format("\\u{0:x4}\\u{1:x4}", 0xD800 + (beyond >> 10), 0xDC00 + (beyond & 0x3FF));
    }
  }
  return quoted;
}

void Refused(Debug::Severity severity, const std::string& address, std::string_view kind, std::string_view line) {
  Whiled(refusals, severity, address, kind, line);
}

void Tell(uint32_t player, std::string_view kind, std::string_view line) {
  Whiled(players, Debug::Severity::Info, Format("player {0}", player), kind, line);
}

void Sweep() {
  ServerTime::Refresh();
  const int64_t now = ServerTime::NowMs();
  if (now < nextSweepMs) return;
  nextSweepMs = now + kSweepMs;
  Sweep(refusals, now);
  Sweep(players, now);
  const std::scoped_lock lock(libraryLock);
  Sweep(library, now);
}

}  // namespace ServerLog
