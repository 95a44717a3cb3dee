/*
 * Checks child processes, restarts, the opening of addresses and the worker pool against the real
 * system. Tests that kill, replace or restrict a process do so in a forked one, and two of them
 * learn through a pipe what became of it. Browser and debug sink are shared by the whole program,
 * so the tests that set them also take them back.
 */
#include "platform/process.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "base/debug.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/worker_pool.h"

using namespace std::chrono_literals;

TEST(ChildProcess, GetsItsArgumentsUntouchedAndIsReadByTheLine) {
  ChildProcess child({"printf", "%s\\nlast", "$(reboot); *"});
  EXPECT_EQ(child.ReadLine(10s), "$(reboot); *");
  EXPECT_EQ(child.ReadLine(10s), "last");
  EXPECT_EQ(child.ReadLine(10s), std::nullopt);
  EXPECT_EQ(child.Wait(10s), 0);
  EXPECT_THROW(ChildProcess({"no-such-program"}), std::system_error);
  EXPECT_THROW(Process::Launch({"no-such-program"}), std::system_error);
}

TEST(ChildProcess, EndsWhenItsParentIsKilled) {
  auto [in, out] = Descriptor::Pipe();
  const pid_t parent = ::fork();
  if (parent == 0) {
    const ChildProcess child({"sleep", "60"});
    // The id must be written before SIGKILL, which ends the process without running destructors,
    // so the child cannot owe its end to that of ChildProcess.
    out.Write(std::to_string(child.Id()));
    ::raise(SIGKILL);
  }
  std::string id;
  ASSERT_TRUE(in.WaitReadable(10s));
  in.ReadInto(id);
  ::waitpid(parent, nullptr, 0);

  // A process that has ended has no command line, whether or not anybody has collected it yet.
  const auto running = [&] { return !Files::TryRead("/proc/" + id + "/cmdline").value_or("").empty(); };
  // Waits at most 1000 times 10 ms, about ten seconds.
  for (int tries = 0; tries < 1000 && running(); ++tries) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(running());
}

TEST(Process, ARestartEndsTheChildrenAndRunsThisProgramAgain) {
  auto [in, out] = Descriptor::Pipe();
  const pid_t restarted = ::fork();
  if (restarted == 0) {
    ::dup2(out.Number(), STDOUT_FILENO);
    // The shell's own output goes to ChildProcess, so the trap writes to the output of its parent,
    // which is the pipe. The sleeps are short because a shell runs a trap only once its foreground
    // command has ended.
    ChildProcess child(
        {"sh", "-c", "trap 'echo ended >/proc/$PPID/fd/1; exit' TERM; echo ready; while sleep 0.05; do :; done"});
    // Waits for "ready", which is printed after the trap is set; an earlier TERM would end the
    // shell without a word.
    child.ReadLine(10s);
    Process::Restart({"tests", "--gtest_list_tests", "--gtest_filter=Process.*"});
  }
  // Closes this process's writing end, without which the loop below would never see the end of the
  // output.
  out = Descriptor();
  std::string output;
  while (in.ReadInto(output) > 0) continue;
  ::waitpid(restarted, nullptr, 0);
  EXPECT_THAT(output, testing::StartsWith("ended\nProcess."));
}

TEST(Device, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  Device::SetBrowser([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const char* url : {"file:///etc/passwd", "--help", "", "https://a\nb", "https://example.com/?a=1&b=$(x)"}) {
    Device::OpenUrl(url);
  }
  Device::SetBrowser({});
  EXPECT_THAT(opened, testing::ElementsAre("https://example.com/?a=1&b=$(x)"));
}

TEST(WorkerPool, OneThreadKeepsTheOrderAndOutlivesAFailingJob) {
  int exceptions = 0;
  const int sink = Debug::AddSink([&](auto severity, auto) { exceptions += severity == Debug::Severity::Exception; });
  std::vector<int> order;
  {
    WorkerPool pool(1);
    pool.Post([&] { order.push_back(1); });
    pool.Post([] { throw std::runtime_error("on purpose"); });
    pool.Wait();
    EXPECT_EQ(WorkInFlight::Count(), 0);
    // No Wait follows, so the pool's destructor has to finish both jobs before the order is
    // checked. The number is copied because the loop variable is gone by the time a job runs.
    for (const int number : {2, 3}) pool.Post([&, number] { order.push_back(number); });
  }
  Debug::RemoveSink(sink);
  EXPECT_THAT(order, testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(exceptions, 1);
}

constexpr uid_t kNobody = 65534;

TEST(WorkerPool, AThreadThatTheSystemRefusesLeavesNoJobBehindThatWouldHoldUpAWait) {
  // Runs in the process that EXPECT_EXIT forks, so the changed user and limit do not reach other
  // tests. The group is changed first, since without root it could no longer be.
  const auto refusedThenTaken = [] {
    // A user may run no more processes than that user runs already, unless that user is root.
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
    rlimit limit{};
    ::getrlimit(RLIMIT_NPROC, &limit);
    const rlim_t before = limit.rlim_cur;
    // Lowers only the soft limit, which a process without privileges may raise again up to the
    // hard one.
    limit.rlim_cur = 1;
    ::setrlimit(RLIMIT_NPROC, &limit);

    WorkerPool pool(1);
    const bool refused = !pool.Start();
    bool thrown = false;
    try {
      pool.Post([] {});
    } catch (const std::system_error&) {
      thrown = true;
    }
    // Would hang if the job whose Post threw were still counted.
    pool.Wait();

    limit.rlim_cur = before;
    ::setrlimit(RLIMIT_NPROC, &limit);
    std::atomic<bool> ran = false;
    const bool started = pool.Start();
    pool.Post([&] { ran = true; });
    pool.Wait();
    std::_Exit(refused && thrown && started && ran ? 0 : 1);
  };
  EXPECT_EXIT(refusedThenTaken(), testing::ExitedWithCode(0), "");
}
