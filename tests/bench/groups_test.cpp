// The bench's groups fail alone: what a thread of a group throws, or a wait that never ends, fails that group, and the
// bench goes on to the next.
#include <gmock/gmock.h>

#include <stdexcept>

#include "bench/groups/groups.h"

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

TEST(BenchGroups, AThreadThatFailsFailsItsGroupAloneAndTheNextGroupRuns) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Group("closed", [] {
    // As a heartbeat's thread whose socket the server closed, while its group waits for the thread's figures.
    GroupThread beats([] { throw std::runtime_error("the game socket closed"); });
    WaitFor([] { return false; }, "a heartbeat", {&beats});
  });
  Group("stuck", [] {
    // A thread that loops until it is stopped, beside a wait that never ends: the wait's bound fails the group, and
    // the thread is stopped as the group unwinds.
    GroupThread looping([](std::stop_token stop) {
      while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
    });
    WaitFor([] { return false; }, "an answer", {&looping}, 50ms);
  });
  Group("joined", [] {
    std::vector<GroupThread> threads;
    threads.emplace_back([] {});
    threads.emplace_back([] { throw std::runtime_error("refused with 365"); });
    JoinAll(threads);
  });
  Group("next", [] { Report("next_figure", 1); });
  const std::string out = testing::internal::GetCapturedStdout(), errors = testing::internal::GetCapturedStderr();
  EXPECT_THAT(out, HasSubstr("bench_closed_failed 1\n"));
  EXPECT_THAT(out, HasSubstr("bench_stuck_failed 1\n"));
  EXPECT_THAT(out, HasSubstr("bench_joined_failed 1\n"));
  EXPECT_THAT(out, HasSubstr("next_figure 1.00\n"));
  EXPECT_THAT(out, Not(HasSubstr("bench_next_failed")));
  EXPECT_TRUE(AnyGroupFailed());
  // Each group fails for what failed in it: the thread's own failure at once, rather than the wait's bound after it.
  EXPECT_THAT(errors, HasSubstr("bench: closed: the game socket closed\n"));
  EXPECT_THAT(errors, HasSubstr("bench: stuck: an answer did not come"));
  EXPECT_THAT(errors, HasSubstr("bench: joined: refused with 365\n"));
}
