// The battle's preparation and its step loop.
#include "battle/logic_battle_system.h"

#include <algorithm>

#include "base/clock.h"
#include "base/debug.h"
#include "tables/table_data_mgr.h"

using BattleTime::kStepTicks;

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, BattleTime::kTicksPerSecond>>;

}  // namespace

void LogicBattleSystem::PrepareCombatData(const BattleSetup& setup) {
  Clear();
  for (const DefendingObject& object : setup.defenders) {
    const Ref<LogicMapObject> unit = units_.GetOneLogicMapObject(object.id, false);
    unit->objectType = data::FightObjectTypeDefenderBuilding;
    unit->onlyId = object.onlyId;
    unit->runtimeData.sentinelCreatureId = object.sentinelCreatureId;
    unit->runtimeData.pointGrid = object.logicPoint;
    unit->runtimeData.bottomGrid = object.staticPos;
    unit->runtimeData.calculatePos = BattleSpace::ConvertActualPositionToCalculatePosition(object.logicPosition);
    units_.AddCombatUnit(unit, true, false);
  }
  units_.LayOutField();
  results_.Prepare(setup, units_.defenders.all);
  SetReinforceId(setup.reinforceId);
  if (IsReplay(setup.type)) replayEndMs_ = setup.totalTime;
}

void LogicBattleSystem::Clear() {
  userQuit_ = calculating_ = false;
  previousUpdate_.reset();
  replayEndMs_.reset();
  battleComputeTimer_ = battleTimer_ = 0;
  clientRandom_ = SimpleRandom(0);

  relations_.Clear();
  units_ = {};
  results_ = {};
  defensiveCreatureData_.clear();
  bulletList_.clear();
  logicSkillList_.clear();
  currentFrameData_.Clear();
  battleFrameQueue_.clear();
}

void LogicBattleSystem::StartTimer() { previousUpdate_ = Clock::Steady(); }

void LogicBattleSystem::StartCompute() {
  calculating_ = true;
  for (const auto& unit : units_.defenders.all) {
    const int garrison = unit->runtimeData.sentinelCreatureId;
    if (garrison != 0) ScheduleDefenders(garrison, data::PVPJoinBattle, unit->Position(), BattleTimerMS());
  }
}

void LogicBattleSystem::ScheduleDefenders(int monsterId, data::PVPEventType type, Vec2 position, std::int64_t firstMs) {
  const auto row = TableDataMgr::GetSingleMonsterTableData(monsterId);
  for (int i = 0; row && i < row->soldierNumber; ++i) {
    const BattleReplayData entry{firstMs + i * BattleTime::kLineupIntervalMs, type, monsterId, position};
    defensiveCreatureData_.insert(
        std::ranges::upper_bound(defensiveCreatureData_, entry.timer, {}, &BattleReplayData::timer), entry);
  }
}

void LogicBattleSystem::HandleDefensiveCreatureData(std::int64_t battleMs) {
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
  if (!previousUpdate_) return;
  const Ticks elapsed = std::chrono::floor<Ticks>(Clock::Steady() - *previousUpdate_);
  *previousUpdate_ += elapsed;
  for (battleComputeTimer_ += elapsed.count(); battleComputeTimer_ > kStepTicks; battleComputeTimer_ -= kStepTicks) {
    for (int i = 0; i < host_.TimeScale(); ++i) {
      if (Step()) return;
    }
  }
}

bool LogicBattleSystem::Step() {
  host_.HandleDeployments(BattleTimerMS());
  HandleDefensiveCreatureData(BattleTimerMS());

  const bool over = CheckTheBattleCanBeOver();
  if (over) {
    BattleEnd();
    Debug::Log("战斗结束");
  } else {
    MapObjectCompute();
    BulletCompute();
    SkillCompute();
    battleTimer_ += kStepTicks;
  }
  QueueFrame();
  return over;
}

bool LogicBattleSystem::CheckTheBattleCanBeOver() const {
  if (replayEndMs_ && BattleTimerMS() > *replayEndMs_) return true;
  if (userQuit_ || BattleTimerMS() >= BattleTime::kMaxBattleMs) return true;
  // A running skill may still bring units back.
  if (std::ranges::any_of(logicSkillList_, [](const auto& skill) { return skill->isAlive; })) return false;
  // A replay lacks the cards that were never played, which kept its battle going up to the recorded end.
  const bool attackerHasMore = replayEndMs_ ? BattleTimerMS() < *replayEndMs_ : host_.HasUnitsToDeploy();
  if (units_.attackers.active.empty() && !attackerHasMore) return true;
  return std::ranges::none_of(units_.defenders.active, &LogicMapObject::CountsAsBuilding);
}

void LogicBattleSystem::BattleEnd() {
  currentFrameData_.isEnd = true;
  for (const BattleSide* side : {&units_.attackers, &units_.defenders}) {
    for (const auto& unit : side->active) {
      const BattleUnitRuntimeData& state = unit->runtimeData;
      if (state.currentStatus != StatusName::Idle && state.hp > 0) SwitchStatus(*unit, StatusName::Idle);
    }
  }
}

void LogicBattleSystem::MapObjectCompute() {
  // No unit joins during this phase, and the dead keep their places in these lists.
  for (const auto& unit : units_.attackers.all) StatusUpdate(*unit);
  for (const auto& unit : units_.defenders.all) {
    if (!unit->Is(CombatUnitEnum::Wall)) StatusUpdate(*unit);
  }
  currentFrameData_.addAttackerUnits.swap(units_.attackers.unshown);
  currentFrameData_.addDefenderUnits.swap(units_.defenders.unshown);
}

void LogicBattleSystem::BulletCompute() {
  for (const auto& bullet : bulletList_) {
    bullet->CustomUpdate(BattleTime::kStepMs);
    if (!bullet->isAlive && !bullet->isUsed) LogicBulletHitTarget(*bullet);
  }
}

void LogicBattleSystem::SkillCompute() {
  // By index: a skill that is released meanwhile is updated in the same pass.
  for (std::size_t i = 0; i < logicSkillList_.size(); ++i) logicSkillList_[i]->CustomUpdate(*this, kStepTicks);
}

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
    frame.Clear();
    battleFrameDataPool_.push_back(std::move(frame));
  }
}
