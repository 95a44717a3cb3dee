// Production, fixed output and the small timers of a map object.

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/map/model/map_object_game_data.h"

namespace {

constexpr int kGoldMineSteps = 5;
constexpr int kLotteryMineSteps = 2;
constexpr float kHolyWaterTowerFreeTime = 10;
constexpr float kFlyObjectLifeTime = 3600;
constexpr float kShortestProduction = 1;
constexpr float kShortestLevelUp = 0.5f;
// Tells an object to which a countdown does not apply from one whose countdown has reached 0.
constexpr float kNoTime = -1;

// Negative once the stamp has passed, so both callers raise it to a shortest time. The subtraction
// is done in whole numbers, because a float near 1,700,000,000 moves in steps of 128.
float SecondsUntil(std::int64_t stamp) { return static_cast<float>(stamp - TimerMgr::TimestampSecond()); }

// Rounded up, so a timer with 0.2 s left still shows 1.
float WholeSecondsLeft(int timer) { return std::ceil(TimerMgr::GetRemainTimeToSecond(timer)); }

/// Closes a timer that runs, and keeps what it had left.
void Hold(int timer, float& remainTime) {
  // A closed timer changes nothing, so a second call keeps the time saved by the first. The time
  // must be read before the timer is closed.
  if (TimerMgr::GetTimerStatus(timer) == TimerStatus::Closed) return;
  remainTime = TimerMgr::GetRemainTimeToSecond(timer);
  TimerMgr::Close(timer);
}

}  // namespace

// Output still in store blocks a new production just as a running timer does.
bool MapObjectGameData::IsInPproduction() const { return IsRunning(produceTimer) || HasStore(); }

bool MapObjectGameData::CanBeProduced(int id) const {
  return !IsInPproduction() && std::ranges::find(canProduceList, id) != canProduceList.end();
}

float MapObjectGameData::ProduceRemainTime() {
  if (!CanProduce() || produceID < 1) return kNoTime;
  // Reading also refreshes the stored time; while the timer is held, the stored time is the
  // answer.
  if (IsRunning(produceTimer)) produceRemainTime_ = WholeSecondsLeft(produceTimer);
  return std::ceil(produceRemainTime_);
}

void MapObjectGameData::SetProduceRemainTime(float seconds) { produceRemainTime_ = std::max(seconds, 0.f); }

void MapObjectGameData::ProduceTimeInit(Ref<const DevourTableData> rule) {
  produceID = rule->devourTarget;
  if (rule->digestionTime >= 1) produceRemainTime_ = produceDerMaxTime = rule->digestionTime;
  // Depends on the remaining time set above: 30 s of digestion begun at second 1000 end at 1030.
  produceRemainTimeStamp = std::int64_t{TimerMgr::TimestampSecond()} + TruncToInt(produceRemainTime_);
  // The move comes last, because the lines above still read the rule.
  produceTableData = std::move(rule);
}

void MapObjectGameData::StartProduceTurnOnTheTimer() {
  // Counted from the saved end, so time away from the game is included. An end already passed
  // becomes 1 s, and the production still finishes through its timer.
  produceRemainTime_ = std::max(SecondsUntil(produceRemainTimeStamp), kShortestProduction);
  TimerMgr::CloseIfOpen(produceTimer);
  RecoverProduceTimer();
}

void MapObjectGameData::StopProduceTimer() {
  if (produceID > 0 && produceTableData) Hold(produceTimer, produceRemainTime_);
}

void MapObjectGameData::RecoverProduceTimer() {
  // Goes on with the seconds that StopProduceTimer held, and does not look at the saved end.
  if (produceID >= 1) RestartTimer(produceTimer, produceRemainTime_, &MapObjectGameData::ProduceTimeFinish);
}

// Ends the countdown without raising the event; the target and its rule stay set.
void MapObjectGameData::ProduceTimeClear() {
  if (produceID < 1) return;
  produceRemainTime_ = 0;
  TimerMgr::CloseIfOpen(produceTimer);
}

void MapObjectGameData::ProduceTimeFinish() {
  Debug::Log(Format("{0}_{1} has digested {2}", Id(), onlyID, produceID));
  // The target is cleared before the event, so a listener may start the next production at once
  // and this method does not wipe it. The finished rule is kept until the listeners have seen it.
  produceID = kNoProduction;
  produceRemainTime_ = 0;
  ProduceTimerOverEvent.Raise(produceTableData, shared_from_this());
  if (produceID < 1) produceTableData = nullptr;  // unless a listener has begun the next one
}

bool MapObjectGameData::CanGainFixedOutPut() const {
  return CanFixOut() && fixedOutPutAmount > 0 && fixedOutPutTimeForm.TimeArrive();
}

float MapObjectGameData::FixedOutPutProgress() const {
  // A charge of 100 s with 25 s left gives 0.75. No charge time counts as full, which also avoids
  // a division by zero. Call it only for objects with a fixed output, as the row is read untested.
  const auto chargeTime = static_cast<float>(fixedOutPutData->chargeTime);
  return chargeTime > 0 ? (chargeTime - FixedOutPutRemainTime()) / chargeTime : 1;
}

float MapObjectGameData::FixedOutPutRemainTime() const { return CanFixOut() ? fixedOutPutTimeForm.RemainTime() : 0; }

void MapObjectGameData::SetFixedOutPutRemainTime(float seconds) {
  if (CanFixOut()) fixedOutPutTimeForm.Init(seconds);
}

std::int64_t MapObjectGameData::FixedOutPutTimeStamp() const { return fixedOutPutTimeForm.overTimeStamp; }

void MapObjectGameData::SetFixedOutPutTimeStamp(std::int64_t ms) {
  if (CanFixOut()) fixedOutPutTimeForm.overTimeStamp = ms;
}

void MapObjectGameData::FixedOutPutInit() {
  if (!CanFixOut()) return fixedOutPutTimeForm.Clear();
  // Starts with the top of the range; a row without one gives 0.
  fixedOutPutAmount = TruncToInt(fixedOutPutData->outputCount.value_or(Range{}).max);
}

void MapObjectGameData::StartFixedOutPutTurnOnTheTimer() {
  // Mines with steps report part of the way: a charge of 3600 s gives periods of 720 s for a gold
  // mine and 1800 s for a lottery mine. With 0 steps the else branch runs, where a diamond mine
  // charges even while output waits and other objects only once none is left.
  if (const int steps = IsGoldMine() ? kGoldMineSteps : IsLotteryMine() ? kLotteryMineSteps : 0) {
    ChargeFixedOutPut(fixedOutPutData->chargeTime / steps);
  } else if (IsDiamondMine() || fixedOutPutAmount <= 0) {
    ChargeFixedOutPut(0);
  }
}

void MapObjectGameData::RecoverFixedOutPutTimer() {
  if (FixedOutPutRemainTime() > 0) ChargeFixedOutPut(0);
}

void MapObjectGameData::ChargeFixedOutPut(int periodSeconds) {
  fixedOutPutTimeForm.StartTiming(std::int64_t{periodSeconds} * kMsPerSecond,
                                  Guarded(this, [this](int periodsLeft) { FixedOutPutChargeFinish(periodsLeft); }));
}

void MapObjectGameData::FixedOutPutChargeFinish(int periodsLeft) {
  FixedOutPutTimerOverEvent.Raise(shared_from_this(), periodsLeft);
}

bool MapObjectGameData::CanFreedHolyWater() const { return !IsRunning(holyWaterTowerTimer_); }

// The timer's callback is empty because the running timer is itself the lock: CanFreedHolyWater
// refuses until it ends. A call during that time does not prolong it.
void MapObjectGameData::OpenHolyWaterTowerTimer() {
  if (CanFreedHolyWater())
    holyWaterTowerTimer_ = TimerMgr::StartOneTimerWithSecond(kHolyWaterTowerFreeTime, [] {}, true);
}

void MapObjectGameData::CloseHolyWaterTowerTimer() { TimerMgr::CloseIfOpen(holyWaterTowerTimer_); }

float MapObjectGameData::FlyObjectRemainTime() const {
  if (!IsFlyObject()) return kNoTime;
  return IsRunning(flyObjectTimer) ? WholeSecondsLeft(flyObjectTimer) : flyObjectRemainTime_;
}

void MapObjectGameData::FlyObjectInit() {
  objectStatus = MapObjectStatus::Lock;
  flyObjectRemainTime_ = kFlyObjectLifeTime;
}

void MapObjectGameData::StartFlyObjectTurnOnTheTimer() {
  // The status must be the one that FlyObjectInit sets; with any other, no countdown starts.
  if (!IsFlyObject() || objectStatus != MapObjectStatus::Lock) return;
  // After StopFlyObjectTimer this goes on from the held time and does not begin a full life again.
  RestartTimer(flyObjectTimer, FlyObjectRemainTime(), &MapObjectGameData::FlyObjectTimeOver);
}

void MapObjectGameData::StopFlyObjectTimer() { Hold(flyObjectTimer, flyObjectRemainTime_); }

void MapObjectGameData::FlyObjectTimeOver() {
  // Asked again at the end, so a record that has stopped being a flying object raises nothing.
  if (IsFlyObject()) FlyObjectTimerOverEvent.Raise(shared_from_this());
}

float MapObjectGameData::LevelUpBuildingRemainTime() const {
  if (!IsCanLevelUp()) return kNoTime;
  return IsRunning(levelUpBuildingTimer) ? WholeSecondsLeft(levelUpBuildingTimer) : levelUpBuildingRemainTime_;
}

void MapObjectGameData::SetLevelUpBuildingRemainTime(float seconds) {
  // An overdue upgrade gets half a second, so it still ends through the timer and its event.
  levelUpBuildingRemainTime_ = seconds > 0 ? seconds : kShortestLevelUp;
}

void MapObjectGameData::StartLevelUpBuildingTurnOnTheTimer() {
  // A stamp of 0 means that no upgrade is under way, and a timer left over is closed.
  if (levelUpBuildingTimeStamp == 0) return TimerMgr::CloseIfOpen(levelUpBuildingTimer);
  SetLevelUpBuildingRemainTime(SecondsUntil(levelUpBuildingTimeStamp));
  RestartTimer(levelUpBuildingTimer, levelUpBuildingRemainTime_, &MapObjectGameData::LevelUpBuildingFinish);
}

void MapObjectGameData::StopLevelUpBuildingTimer() {
  Hold(levelUpBuildingTimer, levelUpBuildingRemainTime_);
  // The setter lifts a rest of 0 to the shortest time; otherwise RecoverLevelUpBuildingTimer would
  // skip the building.
  SetLevelUpBuildingRemainTime(levelUpBuildingRemainTime_);
}

void MapObjectGameData::RecoverLevelUpBuildingTimer() {
  if (LevelUpBuildingRemainTime() <= 0) return;
  Debug::Log(Format("{0}恢复计时器", Id()));
  // Counts from the stamp again, so a pause does not delay the upgrade; the held time only decides
  // whether to resume.
  StartLevelUpBuildingTurnOnTheTimer();
}

void MapObjectGameData::LevelUpBuildingFinish() { Event_LevelUpBuildingTimerOverEvent.Raise(shared_from_this()); }

void MapObjectGameData::UpdateOnlineTimeInit() {
  if (IsRunning(produceTimer)) updateOnlineTimeTotalTimer = produceTimer;
  // Comes second, so the click output's timer wins when both run.
  if (IsRunning(clickOutputTimeForm.needTimer)) updateOnlineTimeTotalTimer = clickOutputTimeForm.needTimer;
  updateOnlineTimeTotalTime = 0;
}

int MapObjectGameData::GetUpdateOnlineTime() const {
  if (!IsRunning(updateOnlineTimeTotalTimer)) return 0;
  // With 90 s left on the timer and a total of 30 it gives 60; a total above the time left gives
  // 0.
  return std::max(TruncToInt(WholeSecondsLeft(updateOnlineTimeTotalTimer)) - updateOnlineTimeTotalTime, 0);
}
