// The battle's preparation and its step loop.
#include "battle/logic_battle_system.h"

#include <algorithm>

#include "base/clock.h"
#include "base/debug.h"
#include "tables/table_data_mgr.h"

using BattleTime::kComputeDeltaTicks;

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, BattleTime::kSecondToDetla>>;

}  // namespace

// The host is kept by reference and has to outlive the battle.
LogicBattleSystem::LogicBattleSystem(BattleHost& host) : host_(host) { RegisterStatuses(); }

LogicBattleSystem::~LogicBattleSystem() = default;

// The order matters: the reset empties units, results and the replay's end, and the results are
// prepared from the defenders just added. Garrisons are only noted on their buildings here;
// StartCompute schedules them.
void LogicBattleSystem::PrepareCombatData(const BattleSetup& setup) {
  ResetVariable();
  PrepareDefensiveReinforce(setup);
  PrepareDefensiveBuildingData(setup.defenders);
  results_.Prepare(setup, units_.defenderList);
  if (IsReplay(setup.type)) replayEndMs_ = setup.totalTime;
}

/// The reinforcement of a match, a revenge or a friendly match, or that of the replayed fight's defender.
void LogicBattleSystem::PrepareDefensiveReinforce(const BattleSetup& setup) { SetReinforceId(setup.reinforceId); }

void LogicBattleSystem::PrepareDefensiveBuildingData(const std::vector<DefendingObject>& objects) {
  for (const DefendingObject& object : objects) {
    const Ref<LogicMapObject> unit = units_.GetOneLogicMapObject(object.id, false);
    unit->objectType = data::FightObjectTypeDefenderBuilding;
    unit->onlyId = object.onlyId;
    // Kept on the unit until StartCompute reads it; 0 means no garrison.
    unit->runtimeData.sentinelCreatureId = object.sentinelCreatureId;
    unit->runtimeData.pointGrid = object.logicPoint;
    unit->runtimeData.bottomGrid = object.staticPos;
    unit->runtimeData.calculatePos = BattleSpace::ConvertActualPositionToCalculatePosition(object.logicPosition);
    units_.AddCombatUnit(unit, true, false);
  }
  // Done once, when all the defenders have been added.
  units_.LayOutField();
}

void LogicBattleSystem::Clear() { ResetVariable(); }

void LogicBattleSystem::ResetVariable() {
  userQuit_ = false;
  previousElapsedTicks_ = battleComputeTimer_ = battleTimer_ = 0;
  battleStopwatch_.reset();
  calculating_ = false;
  results_ = {};
  replayEndMs_.reset();
  // The same seed for each battle, so the sequence of draws starts over the same way.
  clientRandom_ = SimpleRandom(0);

  ClearLogicMapObject();
  relations_.Clear();
  // Bullets and skills are dropped here, not pooled. A view that hands one back later finds it
  // gone from the list, and the call does nothing.
  bulletList_.clear();
  logicSkillList_.clear();
  currentFrameData_.Clear();
  ClearBattleFrameData();
}

void LogicBattleSystem::ClearLogicMapObject() {
  units_ = {};
  defensiveCreatureData_.clear();
}

void LogicBattleSystem::StartTimer() {
  battleStopwatch_ = Clock::Steady();
  previousElapsedTicks_ = 0;
}

// To be called once per battle, as DeployUnit ensures by asking Calculating first; a second call
// would schedule every garrison again.
void LogicBattleSystem::StartCompute() {
  calculating_ = true;
  PrepareDefensiveSentryData();
}

void LogicBattleSystem::PrepareDefensiveSentryData() {
  for (const auto& unit : units_.defenderList) {
    const int garrison = unit->runtimeData.sentinelCreatureId;
    // The first soldier is due at the present battle time. Step handles deployments before
    // scheduled defenders, so he comes out in the same step as the first attacker.
    if (garrison != 0) ScheduleDefenders(garrison, data::PVPJoinBattle, unit->Position(), BattleTimerMS());
  }
}

// Schedules one entry per soldier: with three soldiers, at firstMs and then one and two intervals
// later. Without a table row nothing is scheduled. Inserting at the upper bound keeps the list
// sorted, as the lookup by time requires, and leaves entries of equal time in the order they were
// added.
void LogicBattleSystem::ScheduleDefenders(int monsterId, data::PVPEventType type, Vec2 position, std::int64_t firstMs) {
  const auto row = TableDataMgr::GetSingleMonsterTableData(monsterId);
  for (int i = 0; row && i < row->soldierNumber; ++i) {
    const BattleReplayData entry{firstMs + i * BattleTime::kLineupInterval, type, monsterId, position};
    defensiveCreatureData_.insert(
        std::ranges::upper_bound(defensiveCreatureData_, entry.timer, {}, &BattleReplayData::timer), entry);
  }
}

void LogicBattleSystem::HandleDefensiveCreatureData(std::int64_t battleMs) {
  // Only entries of exactly this time are taken, so one that falls between two steps would not
  // appear. Entries stay in the list after use; the advancing timer keeps them from matching
  // again.
  for (const BattleReplayData& entry :
       std::ranges::equal_range(defensiveCreatureData_, battleMs, {}, &BattleReplayData::timer)) {
    const bool isGarrison = entry.eventType == data::PVPJoinBattle;
    Spawn(entry.spawnId, false,
          isGarrison ? data::FightObjectTypeSentryMonster : data::FightObjectTypeDefenderReinforce, entry.spawnPos);
  }
}

Ref<LogicMapObject> LogicBattleSystem::Spawn(int id, bool attacker, data::FightObjectType type, Vec2 position) {
  const Ref<LogicMapObject> unit = units_.GetOneLogicMapObject(id, attacker);
  unit->objectType = type;
  unit->PlaceAt(position);
  units_.AddCombatUnit(unit, true, true);
  return unit;
}

void LogicBattleSystem::Update() {
  if (!battleStopwatch_) return;
  // The whole time since the start is rounded down, not each difference, so that fractions of a
  // tick are not lost from call to call.
  const std::int64_t elapsed = std::chrono::floor<Ticks>(Clock::Steady() - *battleStopwatch_).count();
  battleComputeTimer_ += elapsed - std::exchange(previousElapsedTicks_, elapsed);
  // Time short of a step is carried over: after two and a half steps' worth, two are run and half
  // a step remains. A balance of exactly one step waits for the next call.
  for (; battleComputeTimer_ > kComputeDeltaTicks; battleComputeTimer_ -= kComputeDeltaTicks) {
    // Speeding up runs more steps of the same length, so the simulation itself does not change
    // with the time scale.
    for (int i = 0; i < host_.TimeScale(); ++i) {
      if (Step()) return;
    }
  }
}

// New units come in before the check for the end, so that it judges the field with them on it. The
// last step does not advance the timer, and the battle's end time is therefore the time of that
// step.
bool LogicBattleSystem::Step() {
  host_.HandleDeployments(BattleTimerMS());
  HandleDefensiveCreatureData(BattleTimerMS());

  const bool over = CheckTheBattleCanBeOver();
  if (over) {
    BattleEnd();
    Debug::Log("战斗结束");
  } else {
    // Units act first, then bullets, then skills, so a skill released by an arriving bullet is
    // already updated in this step.
    MapObjectCompute();
    BulletCompute();
    SkillCompute();
    battleTimer_ += kComputeDeltaTicks;
  }
  // Also done in the last step, or the end mark would not reach those who drain the frames.
  QueueFrame();
  return over;
}

bool LogicBattleSystem::CheckTheBattleCanBeOver() const {
  // The recorded end itself is still played: with an end of 60000 ms, the step at 60000 may run
  // and the next one stops here. At 60000 the attacker counts as having nothing more to send, so
  // an empty field ends the battle then.
  if (replayEndMs_ && BattleTimerMS() > *replayEndMs_) return true;
  if (userQuit_ || BattleTimerMS() >= BattleTime::kMaxBattleTime) return true;
  // A running skill may still bring units back.
  if (CheckHaveSkill()) return false;
  return IsTheOffensiveTeamDied() || IsTheDefensiveTeamDied();
}

// Asks each skill whether it is alive, since finished ones stay in the list until they are
// recycled.
bool LogicBattleSystem::CheckHaveSkill() const {
  return std::ranges::any_of(logicSkillList_, [](const auto& skill) { return skill->isAlive; });
}

bool LogicBattleSystem::IsTheOffensiveTeamDied() const {
  // A replay lacks the cards that were never played, which kept its battle going up to the recorded end.
  const bool attackerHasMore = replayEndMs_ ? BattleTimerMS() < *replayEndMs_ : host_.HasUnitsToDeploy();
  return units_.activeAttackerList.empty() && !attackerHasMore;
}

// Living walls, traps and soldiers do not keep the defence going. With no counting building at
// all, this is true from the first step.
bool LogicBattleSystem::IsTheDefensiveTeamDied() const {
  return std::ranges::none_of(units_.activeDefenderList, &LogicMapObject::CountsAsBuilding);
}

void LogicBattleSystem::BattleEnd() {
  currentFrameData_.isEnd = true;
  ResetAllCombatUnit();
}

void LogicBattleSystem::ResetAllCombatUnit() {
  for (const UnitList* side : {&units_.activeAttackerList, &units_.activeDefenderList}) {
    for (const auto& unit : *side) {
      const BattleUnitRuntimeData& state = unit->runtimeData;
      // The fallen are passed over, or they would leave their dead status.
      if (state.currentStatus != StatusName::Idle && state.hp > 0) SwitchStatus(*unit, StatusName::Idle);
    }
  }
}

// Attackers act before defenders, in list order, which keeps the outcome the same from run to run.
// Walls are not updated, though they can still be hit.
void LogicBattleSystem::MapObjectCompute() {
  // No unit joins during this phase, and the dead keep their places in these lists.
  for (const auto& unit : units_.attackerList) StatusUpdate(*unit);
  for (const auto& unit : units_.defenderList) {
    if (!unit->Is(CombatUnitEnum::Wall)) StatusUpdate(*unit);
  }
  // The frame's lists are empty at this point, so the swap hands over the units added since the
  // last exchange and leaves empty lists for the next ones.
  currentFrameData_.addAttackerUnits.swap(units_.addAttackList);
  currentFrameData_.addDefenderUnits.swap(units_.addDefenderList);
}

// Nothing called from this loop may launch or recycle a bullet, since changing the list would
// break the walk over it.
void LogicBattleSystem::BulletCompute() {
  for (const auto& bullet : bulletList_) {
    bullet->CustomUpdate(BattleTime::kComputeDeltaMillisecond);
    if (!bullet->isAlive && !bullet->isUsed) LogicBulletHitTarget(*bullet);
  }
}

// Skills count their time in ticks, while bullets are given milliseconds.
void LogicBattleSystem::SkillCompute() {
  // By index: a skill that is released meanwhile is updated in the same pass.
  for (std::size_t i = 0; i < logicSkillList_.size(); ++i) logicSkillList_[i]->CustomUpdate(*this, kComputeDeltaTicks);
}

// Steps in which nothing happened queue no frame. A spare frame, if there is one, replaces the
// queued one to reuse its storage; otherwise the fresh one left by the exchange serves.
void LogicBattleSystem::QueueFrame() {
  if (currentFrameData_.Empty()) return;
  battleFrameQueue_.push_back(std::exchange(currentFrameData_, {}));
  if (battleFrameDataPool_.empty()) return;
  currentFrameData_ = std::move(battleFrameDataPool_.back());
  battleFrameDataPool_.pop_back();
}

void LogicBattleSystem::DrainFrames(const std::function<void(const BattleFrameData&)>& apply) {
  while (!battleFrameQueue_.empty()) {
    // Taken out first, since applying a frame may clear the battle.
    BattleFrameData frame = std::move(battleFrameQueue_.front());
    battleFrameQueue_.pop_front();
    apply(frame);
    RecycleBattleFrameData(std::move(frame));
  }
}

void LogicBattleSystem::RecycleBattleFrameData(BattleFrameData frame) {
  // Cleared before it is pooled, so that a spare does not keep units or bullets alive and
  // QueueFrame starts from an empty frame.
  frame.Clear();
  battleFrameDataPool_.push_back(std::move(frame));
}

void LogicBattleSystem::ClearBattleFrameData() {
  // Undrained frames go back to the pool; the emptied shells left in the queue are then removed.
  for (BattleFrameData& frame : battleFrameQueue_) RecycleBattleFrameData(std::move(frame));
  battleFrameQueue_.clear();
}
