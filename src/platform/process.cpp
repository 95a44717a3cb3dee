#include "platform/process.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

constexpr auto kTimeToEnd = 10s;
constexpr int kSignalExitBase = 128;

/// Never destroyed, since a static object may own a child.
std::vector<ChildProcess*>& Children() {
  static auto* children = new std::vector<ChildProcess*>;
  return *children;
}

std::vector<char*> ArgumentVector(const CommandLine& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  return arguments;
}

/// Keeps our sockets and files from the program that this process is about to become.
void HideDescriptors() { ::close_range(STDERR_FILENO + 1, UINT_MAX, CLOSE_RANGE_CLOEXEC); }

int Reap(pid_t id) {
  int status = 0;
  TEMP_FAILURE_RETRY(::waitpid(id, &status, 0));
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status);
}

/// Forks, runs `prepare` in the child and starts the program there. `prepare` may not allocate.
pid_t Spawn(const CommandLine& command, auto prepare) {
  const std::vector<char*> arguments = ArgumentVector(command);
  // The pipe closes unused when the program starts; otherwise it carries the reason.
  auto [failureIn, failureOut] = Descriptor::Pipe();
  const pid_t id = ::fork();
  if (id < 0) throw std::system_error(errno, std::generic_category(), "cannot start " + command.at(0));
  if (id == 0) {
    prepare();
    HideDescriptors();
    ::execvp(arguments[0], arguments.data());
    const char reason = static_cast<char>(errno);
    failureOut.Write({&reason, 1});
    ::_exit(EXIT_FAILURE);
  }
  failureOut = Descriptor();
  if (std::string reason; failureIn.ReadInto(reason) > 0) {
    Reap(id);
    throw std::system_error(reason[0], std::generic_category(), "cannot start " + command.at(0));
  }
  return id;
}

}  // namespace

ChildProcess::ChildProcess(const CommandLine& command, Capture capture) {
  auto pipe = Descriptor::Pipe();
  const pid_t parent = ::getpid();
  id_ = Spawn(command, [&] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(EXIT_FAILURE);  // The parent died before the line above.
    ::dup2(pipe.second.Number(), STDOUT_FILENO);
    if (capture == Capture::OutputAndErrors) ::dup2(pipe.second.Number(), STDERR_FILENO);
  });
  output_ = std::move(pipe.first);
  Children().push_back(this);
}

ChildProcess::~ChildProcess() {
  End();
  std::erase(Children(), this);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (unread_.find('\n') == unread_.npos) {
    if (!output_.WaitReadable(std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()))) {
      return std::nullopt;
    }
    if (output_.ReadInto(unread_) > 0) continue;
    if (unread_.empty()) return std::nullopt;
    unread_ += '\n';
  }
  std::string line = unread_.substr(0, unread_.find('\n'));
  unread_.erase(0, line.size() + 1);
  return line;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (!exitCode_) {
    siginfo_t ended{};
    if (::waitid(P_PID, id_, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0) {
      exitCode_ = Reap(id_);
    } else if (steady_clock::now() < deadline) {
      std::this_thread::sleep_for(2ms);
    } else {
      break;
    }
  }
  return exitCode_;
}

int ChildProcess::End() {
  if (!exitCode_) ::kill(id_, SIGTERM);
  if (!Wait(kTimeToEnd)) Kill();
  return *exitCode_;
}

void ChildProcess::Kill() {
  if (exitCode_) return;
  ::kill(id_, SIGKILL);
  exitCode_ = Reap(id_);
}

void Process::Launch(const CommandLine& command) {
  // The program is a grandchild whose parent ends at once, so nobody has to wait for it.
  Reap(Spawn(command, [] {
    ::setsid();
    if (::fork() != 0) ::_exit(EXIT_SUCCESS);
  }));
}

void Process::Restart(const CommandLine& arguments) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  for (ChildProcess* child : Children()) child->End();  // To them this process would live on.
  HideDescriptors();
  ::execv(program.c_str(), ArgumentVector(arguments).data());
  throw std::system_error(errno, std::generic_category(), "cannot restart");
}

std::optional<long> Process::AllowOpenFiles(long wanted) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return std::nullopt;
  const auto asLong = [](rlim_t count) {
    return count >= static_cast<rlim_t>(LONG_MAX) ? LONG_MAX : static_cast<long>(count);
  };
  if (asLong(files.rlim_cur) >= wanted) return asLong(files.rlim_cur);
  files.rlim_cur = std::min(static_cast<rlim_t>(wanted), files.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &files);
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return std::nullopt;
  return asLong(files.rlim_cur);
}

void Process::LowerThisThread(int niceness) {
  // On Linux a thread has a niceness of its own, under its own id.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), ::getpriority(PRIO_PROCESS, 0) + niceness);
}
