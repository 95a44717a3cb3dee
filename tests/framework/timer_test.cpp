/*
 * Runs timers and countdowns against a server time that each test sets and then moves on by
 * itself. Timers started through the fixture append their letter to one string when they fire, so
 * that string shows which of them ran and in what order. Countdowns are built on the same timers
 * and are checked through their callbacks and the list of timers they keep.
 */
#include "base/clock.h"
#include "framework/time_form_data.h"
#include "framework/timer_mgr.h"
#include "support/engine_test.h"

namespace {

using namespace TimerMgr;

constexpr int kEast8 = 8 * kSecondsPerHour;

class TimerTest : public EngineTest {
 protected:
  TimerTest() { ResetSeverTimestamp(DateTime(2026, 5, 6, 12).ToUnixMs(), 0); }

  int Start(char name, float seconds, bool compensation = false) {
    return StartOneTimerWithSecond(seconds, [this, name] { fired += name; }, compensation);
  }

  std::string fired;
};

TEST_F(TimerTest, RunsOnServerTimeWhateverTheDeviceSays) {
  const int id = Start('a', 0.7f);
  const Loan<TimerData> record = GetTimerData(id);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(record->TotalTimeToMillSecond(), 700);
  // The device clock jumps two days, yet the timer still has 700 - 600 = 100 ms to go after the
  // next step.
  Clock::ShiftWallClock(48h);
  RunFor(600ms);
  EXPECT_EQ(fired, "");
  EXPECT_NEAR(GetRemainTimeToSecond(id), 0.1f, 0.02f);
  RunFor(200ms);
  EXPECT_EQ(fired, "a");
  // A new timer takes over the finished one's record, which is what turns the old loan false.
  Start('b', 1);
  EXPECT_FALSE(record) << "the record now belongs to another timer";
}

TEST_F(TimerTest, APauseHoldsOnlyCompensatingTimers) {
  const int held = Start('c', 10, true);
  Start('n', 10);
  Close(Start('x', 10));
  Pause();
  Start('l', 1);
  // The pause outlasts both ten-second timers. On Continue, 'n' is overdue and fires at once,
  // while the compensating 'c' still has its full 10000 ms. 'l', started during the pause, runs
  // through it.
  Skip(20s);
  EXPECT_EQ(fired, "l");
  Continue();
  EXPECT_EQ(fired, "ln");
  EXPECT_EQ(GetRemainTimeToMillsecond(held), 10000);
  Skip(11s);
  EXPECT_EQ(fired, "lnc");
}

TEST_F(TimerTest, CallbacksMayThrowPauseAndCloseAll) {
  ExpectError("broken");
  StartOneTimerWithSecond(1, [] { throw std::runtime_error("broken"); }, false);
  // Pausing from a callback also holds back the timers due at the same moment, so nothing is
  // recorded yet. Continue then runs them in order: 'a' fires, and Close() drops 'b' and 'c'.
  StartOneTimerWithSecond(1, Pause, false);
  Start('a', 1);
  StartOneTimerWithSecond(1, [] { Close(); }, false);
  Start('b', 1);
  const int later = Start('c', 5);
  RunFor(2s);
  EXPECT_EQ(fired, "");
  Continue();
  EXPECT_FALSE(GetTimerData(later));
  Skip(10s);
  EXPECT_EQ(fired, "a");
}

TEST_F(TimerTest, RefusesWhatItCannotDo) {
  for (const char* error : {"计时时间存在问题", "没有在正在使用的列表中", "已关闭或暂停"}) ExpectError(error);
  EXPECT_EQ(Start('a', 0), 0);
  Close(77);
  const int id = Start('b', 3);
  Pause();
  // For a paused timer the two getters differ: seconds keep the 3 that remain, milliseconds give 0
  // and log an error.
  EXPECT_FLOAT_EQ(GetRemainTimeToSecond(id), 3);
  EXPECT_EQ(GetRemainTimeToMillsecond(id), 0);
}

TEST_F(TimerTest, PeriodsEndAtTheServersMidnightAndRollOver) {
  const auto at = [](DateTime date) { return date.ToUnixMs(kEast8); };
  // One second before midnight on the last day of a week and a month, so all three periods end
  // together, at 16:00 UTC. Two seconds later each has moved on to its next end.
  ResetSeverTimestamp(at({2027, 1, 31, 23, 59, 59}), kEast8);  // a Sunday
  EXPECT_EQ(EndOfDayTimestampMillsecond(), DateTime(2027, 1, 31, 16).ToUnixMs());
  EXPECT_EQ(EndOfWeekTimestampMillsecond(), at({2027, 2, 1}));
  EXPECT_EQ(EndOfMonthTimestampMillisecond(), at({2027, 2, 1}));
  RunFor(2s);
  EXPECT_EQ(EndOfDayTimestampMillsecond(), at({2027, 2, 2}));
  EXPECT_EQ(EndOfWeekTimestampMillsecond(), at({2027, 2, 8}));
  EXPECT_EQ(EndOfMonthTimestampMillisecond(), at({2027, 3, 1}));
}

TEST_F(TimerTest, ACountdownCallsBackAtEachPeriodBeforeItsEnd) {
  // Calls are counted back from the end: 10 s in periods of 3 s calls at 1, 4, 7 and 10 s. With 9
  // s the call for 3 would fall on the start and is left out. An end already past gives a single
  // 0.
  for (const auto& [seconds, expected] : {std::pair(10.f, "3210"), {9.f, "210"}, {-3.f, "0"}}) {
    fired.clear();
    TimeFormData countdown;
    countdown.Init(seconds);
    // The second StartTiming replaces this one, so its callback must not run.
    countdown.StartTiming([this] { fired += "replaced"; });
    countdown.StartTiming(3000, [this](int left) { fired += std::to_string(left); });
    Skip(11s);
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(countdown.TimeArrive());
  }
}

TEST_F(TimerTest, ACountdownKeepsItsTimersFewWhateverItsStampSays) {
  constexpr std::int64_t kYearMs = std::int64_t{365} * 24 * 3600 * 1000;
  constexpr std::int64_t kHourMs = std::int64_t{3600} * 1000;
  // At most the last 100 periods get a timer, though 30 days hold 216000 periods of 12 s. For 40 s
  // the list holds the calls at 4, 16 and 28 s, and not the one at the end.
  for (const auto& [end, periodMs, timers] : {std::tuple(kYearMs * 3 / 2, kHourMs, 100),
                                              {kHourMs * 24 * 30, 12'000, 100},
                                              {-kYearMs * 3 / 2, 12'000, 0},
                                              {std::int64_t{40'000}, 12'000, 3}}) {
    TimeFormData countdown;
    countdown.overTimeStamp = TimestampMillisecond() + end;
    const auto started = std::chrono::steady_clock::now();
    countdown.StartTiming(periodMs, [](int) {});
    ASSERT_EQ(countdown.needTimerList.size(), timers) << end;
    if (timers > 0) {
      const std::int64_t first = end - std::int64_t{timers} * periodMs;
      EXPECT_NEAR(GetRemainTimeToMillsecond(countdown.needTimerList.front()), first, first / 1000 + 10) << end;
    }
    countdown.StopTiming();
    // Real time is measured here: stepping through a far or long past end period by period would
    // show as a delay.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << end;
    EXPECT_EQ(countdown.overTimeStamp - TimestampMillisecond(), end) << end;
  }
}

}  // namespace
