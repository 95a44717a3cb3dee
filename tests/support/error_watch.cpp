/*
 * A log sink queues error lines under a mutex from whichever thread logs them, and Report later
 * drains that queue and checks each line against the tolerated texts. ReportMissing then fails for
 * the texts still awaited, so it has to run after Report.
 */
#include "support/error_watch.h"

#include <gtest/gtest.h>

#include "base/debug.h"

ErrorWatch::ErrorWatch() {
  sink_ = Debug::AddSink([this](Debug::Severity severity, std::string_view line) {
    if (severity < Debug::Severity::Error) return;
    const std::lock_guard lock(mutex_);
    lines_.push_back(Debug::WithoutMarkup(line));
  });
}

ErrorWatch::~ErrorWatch() {
  Debug::RemoveSink(sink_);
  Report();
  ReportMissing();
}

void ErrorWatch::Report() {
  const std::lock_guard lock(mutex_);
  for (const std::string& line : std::exchange(lines_, {})) {
    bool known = false;
    for (Tolerated& error : tolerated_) {
      // The loop does not stop at a match: one line settles every entry whose text it contains.
      if (line.find(error.text) == line.npos || (error.when && !error.when())) continue;
      error.awaited = false;
      known = true;
    }
    if (known) continue;
    ++unexpected_;
    ADD_FAILURE() << "Unexpected error: " << line;
  }
}

void ErrorWatch::ReportMissing() {
  for (Tolerated& error : tolerated_) {
    // The exchange clears the flag, so a second call does not fail again for the same text.
    if (std::exchange(error.awaited, false)) ADD_FAILURE() << "The expected error never came: " << error.text;
  }
}
