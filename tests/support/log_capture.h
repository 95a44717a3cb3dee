// Collects the warnings, errors and exceptions that are logged while it lives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/debug.h"

class LogCapture {
 public:
  LogCapture() = default;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { Debug::RemoveSink(sink_); }

  /// The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
  int sink_ = Debug::AddSink([this](Debug::Severity severity, std::string_view line) {
    if (severity != Debug::Severity::Info) lines_.push_back(Debug::WithoutMarkup(line));
  });
};
