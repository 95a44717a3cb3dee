// Starting other programs. No shell is involved: arguments arrive exactly as given.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"

/// A program and its arguments. A program without "/" is looked for on the PATH.
using CommandLine = std::vector<std::string>;

/// A program that ends with this object, and with this process however that ends. Start it from the main thread.
class ChildProcess {
 public:
  enum class Capture { Output, OutputAndErrors };

  /// Throws std::system_error when the program cannot be started.
  explicit ChildProcess(const CommandLine& command, Capture capture = Capture::Output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int Id() const { return id_; }
  /// The next line that it printed; nothing at the end of its output or when the time is up.
  /// A program that prints much must be read, or it blocks.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  /// Its exit code, or 128 plus the signal that ended it; nothing while it still runs after the wait.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  /// Asks the program to end, kills it when it does not, and gives its exit code.
  int End();
  void Kill();

 private:
  int id_ = -1;
  Descriptor output_;
  std::string unread_;
  std::optional<int> exitCode_;
};

namespace Process {

/// Starts a program that lives on by itself. Throws std::system_error when it cannot be started.
void Launch(const CommandLine& command);

/// Turns this process into a new run of its own executable, after ending its children. Returns only by throwing.
[[noreturn]] void Restart(const CommandLine& arguments);

/// Raises the number of files that this process may hold open towards `wanted`, as far as the system lets it, and
/// gives the number in force then; nothing when the system does not tell.
std::optional<long> AllowOpenFiles(long wanted);

/// Lowers the priority of the calling thread alone by that much niceness, so that the process's other threads go first.
void LowerThisThread(int niceness);

}  // namespace Process
