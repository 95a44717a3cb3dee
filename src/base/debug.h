// The one logger of the client. Safe on any thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/format.h"

enum class LogType { Info = 1, Warning = 2, Error = 4, Debug = 8 };

/// The optional style of one line.
struct LogConfig {
  int size = 0;       ///< 0 or less: no size markup.
  std::string color;  ///< Empty: the level's colour.
  bool bold = false;
  bool italic = false;
};

namespace Debug {

using Where = std::source_location;

/// While true every line is dropped; exceptions are still reported.
extern std::atomic<bool> DisableLogOutput;

/// Tagged with the place of the call.
void Log(std::string_view message, Where where = Where::current());
void LogWarning(std::string_view message, Where where = Where::current());
void LogError(std::string_view message, Where where = Where::current());
void LogI(std::string_view message, Where where = Where::current());
void LogW(std::string_view message, Where where = Where::current());
void LogE(std::string_view message, Where where = Where::current());
void LogD(std::string_view message, Where where = Where::current());

/// Tagged with a topic.
void LogI(std::string_view message, std::string_view tag, const LogConfig& style = {});
void LogW(std::string_view message, std::string_view tag, const LogConfig& style = {});
void LogE(std::string_view message, std::string_view tag, const LogConfig& style = {});
void LogD(std::string_view message, std::string_view tag, const LogConfig& style = {});

template <class... Args>
void LogFormat(std::string_view pattern, const Args&... args) {
  LogI(Format(pattern, args...), "Debug.LogFormat");
}
template <class... Args>
void LogWarningFormat(std::string_view pattern, const Args&... args) {
  LogW(Format(pattern, args...), "Debug.LogWarningFormat");
}
template <class... Args>
void LogErrorFormat(std::string_view pattern, const Args&... args) {
  LogE(Format(pattern, args...), "Debug.LogErrorFormat");
}

void LogException(const std::exception& exception);

/// Runs a callback, and reports its exception instead of letting it escape.
template <class Callback>
void Contain(Callback&& callback) {
  try {
    callback();
  } catch (const std::exception& exception) {
    LogException(exception);
  }
}

/// Ignores a text that holds no "#rrggbb".
void SetLogLevelColor(LogType level, std::string_view color);
void SetLogLevelColor(LogType level, Color color);

/// A feature's logger: every line carries its tag.
struct Logger {
  std::string_view Tag;

  void I(std::string_view message, const LogConfig& style = {}) const { LogI(message, Tag, style); }
  void W(std::string_view message, const LogConfig& style = {}) const { LogW(message, Tag, style); }
  void E(std::string_view message, const LogConfig& style = {}) const { LogE(message, Tag, style); }
  void D(std::string_view message, const LogConfig& style = {}) const { LogD(message, Tag, style); }
};

enum class Severity { Info, Warning, Error, Exception };

/// Gets every line with its markup, on the thread that wrote it, one line at a time.
using Sink = std::function<void(Severity severity, std::string_view line)>;
/// Gives an id for `RemoveSink`.
int AddSink(Sink sink);
void RemoveSink(int id);
/// The least severity that is also printed to the standard error stream; `Warning` at first.
void SetConsoleSeverity(Severity least);
/// Where the lines that reach the console's severity go, without their markup, in place of the standard error stream;
/// an empty function gives them back to it. Called under the logger's lock.
void SetConsole(std::function<void(std::string_view line)> write);
/// A line as a terminal or a file should show it.
std::string WithoutMarkup(std::string_view line);

}  // namespace Debug
