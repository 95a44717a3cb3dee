/*
 * Checks which card numbers and names pass, and when a player is refused for age or hour. The
 * play-time tests count refusals through an event and replace the holiday list and the clock, all
 * of them shared by the whole namespace, so the fixture undoes each change when a test ends.
 */
#include "base/clock.h"
#include "framework/timer_mgr.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "support/engine_test.h"

using namespace QVAntiAddictionMgr;

TEST(Identity, NumbersAndNames) {
  // The date parts are only digits: a month 13 passes.
  for (const char* number : {"11010519491231002X", "110105194913310021"}) EXPECT_TRUE(VerifyIDCard(number)) << number;
  // In turn: empty, a lower-case x, a wrong check character, one character short, and an X before
  // the last place.
  for (const char* wrong : {"", "11010519491231002x", "11010519491231003X", "11010519491231002", "1101051949123100XX"})
    EXPECT_FALSE(VerifyIDCard(wrong)) << wrong;
  for (const char* name : {"张三", "买买提·艾力"}) EXPECT_TRUE(VerifyName(name)) << name;
  for (const char* wrong : {"", "张 三", "张a", "·张", "张·", "张··三"}) EXPECT_FALSE(VerifyName(wrong)) << wrong;
  // A pasted page of text is no name, and is turned away rather than matched to the end.
  std::string page;
  for (int i = 0; i < 200000; ++i) page += "张";
  EXPECT_FALSE(VerifyName(page));
}

namespace {

class PlayTime : public EngineTest {
 protected:
  ~PlayTime() override {
    Event_IsGameDisableTime.Remove(listener_);
    HolidayProvider = {};
    CurrentTimeProvider = {};
  }

  // A birth date as yyyyMMdd: 0 gives a player who turns 18 today, 1 one who is still a day short.
  static std::string Turning18In(int days) {
    const DateTime day = Clock::LocalNow().AddDays(days);
    return std::to_string(day.Year() - 18) + day.ToString("MMdd");
  }

  int refusals_ = 0;
  ListenerId listener_ = Event_IsGameDisableTime.Add([this] { ++refusals_; });
};

TEST_F(PlayTime, StrictModeRefusesUntilTheEighteenthBirthday) {
  EXPECT_TRUE(Initialize(true, true, false, Turning18In(0)));
  EXPECT_TRUE(Initialize(true, false, false, ""));
  EXPECT_EQ(refusals_, 0);
  EXPECT_FALSE(Initialize(true, true, false, Turning18In(1)));
  EXPECT_EQ(GetGeneration(), Generation::Juvenile);
  EXPECT_EQ(refusals_, 1);
}

TEST_F(PlayTime, AMinorsHolidayHourEndsOnce) {
  int hour = 20;
  HolidayProvider = [] { return std::vector{TimerMgr::GetBeiJingDateTime().ToString("yyyy-MM-dd")}; };
  CurrentTimeProvider = [&] { return DateTime(2024, 1, 1, hour); };
  EXPECT_TRUE(Initialize(false, true, false, Turning18In(400)));
  // The provider holds hour by reference, so this moves the clock. The limit then stands for 90
  // updates but may be announced only once.
  hour = 21;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    QVAntiAddictionMgr::Update();
  }
  EXPECT_EQ(refusals_, 1);
}

}  // namespace
