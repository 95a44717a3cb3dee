// Turns the log's error lines and exceptions into failures of the running test.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class ErrorWatch {
 public:
  ErrorWatch();
  /// Also fails for each expected error that never came.
  ~ErrorWatch();

  void Expect(std::string text) { tolerated_.push_back({std::move(text), true}); }
  void Allow(std::string text) { tolerated_.push_back({std::move(text), false}); }
  /// Only for the lines that come while `when` holds, as the test sees it.
  void AllowWhile(std::string text, std::function<bool()> when) {
    tolerated_.push_back({std::move(text), false, std::move(when)});
  }

  /// Fails for the lines since the last call. They may come from any thread, but the test hears of them on its own.
  void Report();
  void ReportMissing();
  int UnexpectedCount() const { return unexpected_; }

 private:
  struct Tolerated {
    std::string text;
    bool awaited;
    std::function<bool()> when;
  };

  int sink_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<Tolerated> tolerated_;
  int unexpected_ = 0;
};
