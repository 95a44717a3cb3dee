/*
 * Formats log lines and hands them to the console and to registered sinks. The Log functions pass
 * a type, a message and a tag to Write, which builds one marked-up line and gives it to Output.
 * Output strips the markup for the console and leaves it in for the sinks. One lock guards the
 * levels, sinks and console settings, and it is held while sinks run.
 */
#include "base/debug.h"

#include <bit>
#include <cstdio>
#include <map>
#include <mutex>

#include "base/clock.h"
#include "base/strings.h"
#include "base/type_name.h"

namespace Debug {

// Checked in Write alone; LogException goes straight to Output.
std::atomic<bool> DisableLogOutput = false;

namespace {

constexpr std::string_view kDateTimeFormatTemplate = "yyyy-MM-dd HH:mm:ss.fff";
constexpr std::string_view kDirectorySeparatorChars = "\\/";
constexpr std::size_t kLineCapacity = 10000;

struct Level {
  char letter;
  Severity severity;
  std::string color;
};

struct State {
  // Recursive, because Write holds it while Output takes it again, and because a sink may log from
  // inside its call.
  std::recursive_mutex mutex;
  // In the order of the LogType bits, since Find uses the bit's position as the index. Debug lines
  // have a letter and colour of their own but the severity of Info.
  Level levels[4] = {{'I', Severity::Info, "#ffffff"},
                     {'W', Severity::Warning, "#ffff00"},
                     {'E', Severity::Error, "#ff0000"},
                     {'D', Severity::Info, "#46bb97"}};
  std::map<int, Sink> sinks;
  int lastSinkId = 0;
  // By default info and debug lines reach the sinks but not the console.
  Severity console = Severity::Warning;
  std::function<void(std::string_view)> consoleWrite;

  // Null for a combination of types, for none, and for a value past Debug, so callers that accept
  // a type from outside must test the result.
  Level* Find(LogType type) {
    const auto bits = static_cast<unsigned>(type);
    return std::has_single_bit(bits) && type <= LogType::Debug ? &levels[std::countr_zero(bits)] : nullptr;
  }
};

/// Never destroyed: threads and static destructors may log to the very end.
State& state() {
  static State& instance = *new State;
  return instance;
}

void Output(Severity severity, std::string_view line) {
  const std::scoped_lock lock(state().mutex);
  if (severity >= state().console) {
    const std::string plain = WithoutMarkup(line);
    if (state().consoleWrite) {
      state().consoleWrite(plain);
    } else {
      std::fprintf(stderr, "%s\n", plain.c_str());
    }
  }
  // Sinks are not filtered by the console's severity; each gets the line and its severity, and can
  // choose for itself.
  for (const auto& [id, sink] : state().sinks) sink(severity, line);
}

// Needs a single type that Find knows. The tags are closed in the reverse of the order in which
// they are opened, so that they nest.
void BuildLine(std::string& line, LogType type, std::string_view message, std::string_view tag,
               const LogConfig& style) {
  const Level& level = *state().Find(type);
  // An info line gets a colour tag only if its style names a colour; the other types fall back on
  // their level's colour.
  const bool colored = !style.color.empty() || type != LogType::Info;
  if (style.size > 0) line += Format("<size={0}>", style.size);
  if (colored) line += Format("<color={0}>", style.color.empty() ? level.color : style.color);
  if (style.bold) line += "<b>";
  if (style.italic) line += "<i>";
  line += Format("{0} {1}│{2}│{3}", level.letter, Clock::LocalNow().ToString(kDateTimeFormatTemplate), tag, message);
  if (style.italic) line += "</i>";
  if (style.bold) line += "</b>";
  if (colored) line += "</color>";
  if (style.size > 0) line += "</size>";
}

void Write(LogType type, std::string_view message, std::string_view tag, const LogConfig& style = {}) {
  if (DisableLogOutput) return;
  const std::scoped_lock lock(state().mutex);
  // The buffer is taken out while in use, since a sink may log.
  static std::string& buffer = *new std::string;
  // Reusing one string saves an allocation per line. A sink that logs in the meantime starts from
  // whatever the move left behind and does not touch this line.
  std::string line = std::move(buffer);
  line.clear();
  line.reserve(kLineCapacity);
  // A standard exception from the formatting or from a sink ends here, so that logging does not
  // break the code that logs.
  try {
    BuildLine(line, type, message, tag, style);
    Output(state().Find(type)->severity, line);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "输出日志时StringBuilder异常：%s\n", exception.what());
  }
  // Hands the capacity back for the next line.
  buffer = std::move(line);
}

/// "file:function:line", from a signature such as "void GameMgr::UploadLog(int)".
std::string Tag(Where where) {
  std::string_view file = where.file_name();
  // Without a separator the search gives npos, and npos + 1 is 0, so the whole name stays.
  file.remove_prefix(file.find_last_of(kDirectorySeparatorChars) + 1);
  // Must go before the cut at the first bracket, which would otherwise be the one that opens this
  // phrase.
  std::string function = Strings::Replace(where.function_name(), "(anonymous namespace)", "");
  function = function.substr(0, function.find('('));
  while (function.ends_with(':')) function.pop_back();
  // Drops the return type and the scopes: "void GameMgr::UploadLog" becomes "UploadLog". The '*'
  // and '&' are for return types written against the name.
  function.erase(0, function.find_last_of(": *&") + 1);
  return Format("{0}:{1}:{2}", file.substr(0, file.rfind('.')), function, where.line());
}

}  // namespace

// Passes the caller's place on, so that the tag names the caller and not this function.
void Log(std::string_view message, Where where) { LogI(message, where); }
void LogWarning(std::string_view message, Where where) { LogW(message, where); }
void LogError(std::string_view message, Where where) { LogE(message, where); }

void LogI(std::string_view message, Where where) { Write(LogType::Info, message, Tag(where)); }
void LogW(std::string_view message, Where where) { Write(LogType::Warning, message, Tag(where)); }
void LogE(std::string_view message, Where where) { Write(LogType::Error, message, Tag(where)); }
void LogD(std::string_view message, Where where) { Write(LogType::Debug, message, Tag(where)); }

void LogI(std::string_view message, std::string_view tag, const LogConfig& style) {
  Write(LogType::Info, message, tag, style);
}
void LogW(std::string_view message, std::string_view tag, const LogConfig& style) {
  Write(LogType::Warning, message, tag, style);
}
void LogE(std::string_view message, std::string_view tag, const LogConfig& style) {
  Write(LogType::Error, message, tag, style);
}
void LogD(std::string_view message, std::string_view tag, const LogConfig& style) {
  Write(LogType::Debug, message, tag, style);
}

// The line has no letter, time or tag, only the exception's type and message.
void LogException(const std::exception& exception) {
  Output(Severity::Exception, Format("{0}: {1}", TypeName(typeid(exception)), exception.what()));
}

void SetLogLevelColor(LogType type, std::string_view color) {
  constexpr std::size_t kLength = std::string_view("#rrggbb").size();
  // Takes seven characters from the first '#'. Without one, the minimum makes the start the end of
  // the text, which gives an empty string where npos would make substr throw.
  const std::string_view hex = color.substr(std::min(color.find('#'), color.size()), kLength);
  const std::scoped_lock lock(state().mutex);
  // An unknown type or a colour that does not parse leaves the level as it was.
  if (Level* level = state().Find(type); level && hex.size() == kLength && Color::Parse(hex)) level->color = color;
}

void SetLogLevelColor(LogType type, Color color) { SetLogLevelColor(type, color.ToHex()); }

int AddSink(Sink sink) {
  const std::scoped_lock lock(state().mutex);
  // Ids start at 1 and are not reused, so an old id cannot remove a newer sink.
  state().sinks.emplace(++state().lastSinkId, std::move(sink));
  return state().lastSinkId;
}

void RemoveSink(int id) {
  const std::scoped_lock lock(state().mutex);
  state().sinks.erase(id);
}

void SetConsoleSeverity(Severity least) {
  const std::scoped_lock lock(state().mutex);
  state().console = least;
}

// An empty function brings back the output to stderr.
void SetConsole(std::function<void(std::string_view line)> write) {
  const std::scoped_lock lock(state().mutex);
  state().consoleWrite = std::move(write);
}

// Removes only the tags listed, so other angle brackets survive: "<b>hi</b> a<c" becomes "hi a<c".
std::string WithoutMarkup(std::string_view line) {
  constexpr std::string_view kTags[] = {"<color=", "</color>", "<size=", "</size>", "<b>", "</b>", "<i>", "</i>"};
  const auto startsWithTag = [&line](std::string_view tag) { return line.starts_with(tag); };
  std::string plain;
  while (!line.empty()) {
    // The closing '>' must exist: without it the find below would give npos, npos + 1 would remove
    // nothing, and the loop would not end.
    const bool isTag = line.front() == '<' && std::ranges::any_of(kTags, startsWithTag) && Strings::Contains(line, ">");
    if (!isTag) plain += line.front();
    line.remove_prefix(isTag ? line.find('>') + 1 : 1);
  }
  return plain;
}

}  // namespace Debug
