// The status machine of a unit: it idles until it finds a target, walks to it, attacks, waits, and dies.
#include "base/debug.h"
#include "battle/logic_battle_system.h"
#include "tables/table_data_mgr.h"

using BattleSpace::Distance;
using BattleTime::kComputeDeltaMillisecond;

namespace {

// In calculate-space units.
constexpr float kWaypointReach = 0.1f;
constexpr float kNascentRange = 2 * BattleSpace::kGridWidth;
constexpr float kNascentReach = 0.2f;

// The count marks a swing that has struck in AttackingStatusUpdate and numbers the shots in
// HighFrequencyAttackStatusUpdate. Left over from an earlier attack, it would let the next swing
// pass without a blow.
void ResetAttack(BattleUnitRuntimeData& state) {
  state.attackTimer = 0;
  state.attackedNumber = 0;
}

/// A high-frequency tower's damage grows twice while it stays on one target.
int StackedPower(const LogicMapObject& tower, const LogicMapObject& target) {
  const int attacks = tower.runtimeData.attackedNumber;
  const int perLevel = tower.staticData.damageStackIntervalTime;
  // The count already includes the present shot. With a perLevel of 5, shots 1 to 5 are level 0,
  // shots 6 to 10 are level 1, and from shot 11 on it is level 2. A perLevel of 0 gives level 2
  // from the first shot.
  const int level = attacks <= perLevel ? 0 : attacks > 2 * perLevel ? 2 : 1;
  const float growth = ConstValue(GameConst::kDamageGrowthRate) / 10000.f;
  return TruncToInt(BattleSpace::Power(growth, level) * tower.GetGeneralAttackPower(target));
}

}  // namespace

// The status objects have no fields: what a unit must remember lies in its runtimeData or its
// relation, so one object per status serves every unit.
class LogicBattleSystem::LogicIdleStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::Idle; }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.IdleStatusUpdate(unit); }
};

class LogicBattleSystem::LogicMoveToAttackStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::MoveToAttack; }
  void StatusEnter(LogicBattleSystem& battle, LogicMapObject& unit) override {
    // RelationOf throws if the unit has no relation, so a target has to be recorded before the
    // switch to this status.
    battle.RelationOf(unit).secondaryTagret.clear();
  }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.MoveToAttackStatusUpdate(unit); }
};

class LogicBattleSystem::LogicAttackingStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::Attacking; }
  void StatusEnter(LogicBattleSystem&, LogicMapObject& unit) override { ResetAttack(unit.runtimeData); }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.AttackingStatusUpdate(unit); }
};

class LogicBattleSystem::LogicAttackWaitStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::AttackWait; }
  void StatusEnter(LogicBattleSystem&, LogicMapObject& unit) override { unit.runtimeData.attackWaitTimer = 0; }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.AttackWaitStatusUpdate(unit); }
};

class LogicBattleSystem::LogicNascentStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::Nascent; }
  void StatusEnter(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.NascentStatusEnter(unit); }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.NascentStatusUpdate(unit); }
};

class LogicBattleSystem::LogicDeadStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::DeadStatus; }
};

class LogicBattleSystem::LogicWarningStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::Warning; }
  void StatusEnter(LogicBattleSystem&, LogicMapObject& unit) override { unit.runtimeData.warningTimer = 0; }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override { battle.WarningStatusUpdate(unit); }
};

class LogicBattleSystem::LogicHighFrequencyAttackStatus final : public ILogicStatus {
  StatusName Name() const override { return StatusName::HighFrequencyAttack; }
  void StatusEnter(LogicBattleSystem&, LogicMapObject& unit) override { ResetAttack(unit.runtimeData); }
  void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) override {
    battle.HighFrequencyAttackStatusUpdate(unit);
  }
  // No shot count outlasts the status, so the growth in damage starts over even if the same target
  // is engaged again.
  void StatusQuit(LogicBattleSystem&, LogicMapObject& unit) override { ResetAttack(unit.runtimeData); }
};

// Has to run before the first switch or update, since those index the table without a check. Each
// object goes to the slot of its own Name(), so the order of the list is free.
void LogicBattleSystem::RegisterStatuses() {
  std::unique_ptr<ILogicStatus> statuses[] = {std::make_unique<LogicIdleStatus>(),
                                              std::make_unique<LogicNascentStatus>(),
                                              std::make_unique<LogicWarningStatus>(),
                                              std::make_unique<LogicMoveToAttackStatus>(),
                                              std::make_unique<LogicAttackingStatus>(),
                                              std::make_unique<LogicAttackWaitStatus>(),
                                              std::make_unique<LogicHighFrequencyAttackStatus>(),
                                              std::make_unique<LogicDeadStatus>()};
  for (std::unique_ptr<ILogicStatus>& status : statuses) {
    StatusMachineDic_.at(static_cast<int>(status->Name())) = std::move(status);
  }
}

void LogicBattleSystem::SwitchStatus(LogicMapObject& unit, StatusName next) {
  // Relies on the order of the enum: HighFrequencyAttack (7) is the last battle status.
  // MoveToSleep (8) or a later one is logged, and the unit stays as it was, with no quit, enter or
  // record.
  if (next > StatusName::HighFrequencyAttack) {
    return Debug::LogError(Format("要切换的状态未注册，请先注册该状态！状态名：{0}", next));
  }
  // Set before the handlers run, so StatusQuit as well as StatusEnter finds the new status in the
  // unit.
  const StatusName previous = std::exchange(unit.runtimeData.currentStatus, next);
  StatusMachineDic_[static_cast<int>(previous)]->StatusQuit(*this, unit);
  StatusMachineDic_[static_cast<int>(next)]->StatusEnter(*this, unit);
  currentFrameData_.statusChangedUnits.push_back({unit.shared_from_this(), previous, next});
}

void LogicBattleSystem::StatusUpdate(LogicMapObject& unit) {
  const BattleUnitRuntimeData& state = unit.runtimeData;
  // A held unit stands still, but a trap that has woken goes on counting.
  if (state.skillContinues_7 && state.currentStatus != StatusName::Warning) return;
  // The handler is picked once, so a status entered during this call gets its first update in the
  // next one.
  StatusMachineDic_[static_cast<int>(state.currentStatus)]->StatusUpdate(*this, unit);
}

void LogicBattleSystem::IdleStatusUpdate(LogicMapObject& unit) {
  unit.IsAttacker() ? AttackerIdleStatusUpdate(unit) : DefenderIdleStatusUpdate(unit);
}

void LogicBattleSystem::NascentStatusEnter(LogicMapObject& unit) {
  unit.runtimeData.nascentPosition = clientRandom_.RandomOnePosition(unit.Position(), kNascentRange);
}

void LogicBattleSystem::WarningStatusUpdate(LogicMapObject& unit) {
  BattleUnitRuntimeData& state = unit.runtimeData;
  state.warningTimer += kComputeDeltaMillisecond;
  if (state.warningTimer >= unit.staticData.triggerTime) SwitchStatus(unit, StatusName::Attacking);
}

LogicOnceAttackRelate& LogicBattleSystem::RelationOf(const LogicMapObject& unit) {
  LogicOnceAttackRelate* relation = relations_.GetOnceAttackRelateByAttacker(unit);
  if (!relation) throw std::logic_error(unit.name + " acts without a target");
  return *relation;
}

// The relation is recorded first because entering MoveToAttack looks it up. A null target changes
// nothing and gives false, on which NascentStatusUpdate walks on.
bool LogicBattleSystem::Engage(LogicMapObject& unit, LogicMapObject* target, StatusName next) {
  if (!target) return false;
  relations_.RecordMainAttackRelate(unit, *target);
  SwitchStatus(unit, next);
  return true;
}

Route LogicBattleSystem::GetTargetForAttacker(const LogicMapObject& attacker) {
  return routes_.ChoiceTheTarget(attacker, targets_.ScreeningTarget(attacker));
}

// Needs a route that has a target. The status is left alone, so a unit already walking can get a
// new path without entering MoveToAttack again.
void LogicBattleSystem::Follow(LogicMapObject& attacker, const Route& route) {
  relations_.RecordMainAttackRelate(attacker, *route.target).SetPath(route.waypoints);
}

void LogicBattleSystem::AttackerIdleStatusUpdate(LogicMapObject& unit) {
  if (!unit.Is(CombatUnitEnum::Hero)) return;
  const Route route = GetTargetForAttacker(unit);
  if (!route.target) return;
  Follow(unit, route);
  SwitchStatus(unit, StatusName::MoveToAttack);
}

void LogicBattleSystem::DefenderIdleStatusUpdate(LogicMapObject& unit) {
  const BattleUnitStaticData& traits = unit.staticData;
  if (unit.Is(CombatUnitEnum::Tower)) {
    Engage(unit, targets_.GetTargetForTowerDefender(unit),
           traits.highFrequencyAttack ? StatusName::HighFrequencyAttack : StatusName::Attacking);
  } else if (unit.Is(CombatUnitEnum::Hero)) {
    // The flag turns true at the first idle update, so a defending hero is sent to Nascent once
    // and afterwards looks for enemies from Idle.
    if (!std::exchange(unit.runtimeData.nascented, true)) return SwitchStatus(unit, StatusName::Nascent);
    Engage(unit, targets_.GetTargetForMonsterDefender(unit), StatusName::MoveToAttack);
  } else if (unit.Is(CombatUnitEnum::Trap)) {
    const auto enemies = targets_.GetEnemyUnitWithinRange(unit.Position(), traits.triggerRange, 0, false);
    // Takes the first attacker in list order, not the nearest.
    if (!enemies.empty()) Engage(unit, enemies.front(), StatusName::Warning);
  } else if (unit.Is(CombatUnitEnum::Leaguage)) {
    CallReinforcement(unit);
  }
}

void LogicBattleSystem::CallReinforcement(LogicMapObject& building) {
  const int monsterId = BattleData().reinforceId;
  // The building stays Idle and comes here at each update; without the flag it would schedule the
  // same defenders again and again. An id of 0 means there is nobody to call.
  if (monsterId == 0 || building.runtimeData.usedReinforce) return;
  const auto row = TableDataMgr::TryGetSingleMonsterTableData(monsterId);
  if (!row || targets_.GetEnemyUnitWithinRange(building.Position(), row->viewRadius, 0, false).empty()) return;

  results_.totals.defensiveUsedReinforce = building.runtimeData.usedReinforce = true;
  ScheduleDefenders(monsterId, data::PVPReinforceBattle, building.Position(),
                    BattleTimerMS() + kComputeDeltaMillisecond);
}

void LogicBattleSystem::NascentStatusUpdate(LogicMapObject& unit) {
  // Enemies are looked for before each step, so one in view ends the walk early.
  if (Engage(unit, targets_.GetTargetForMonsterDefender(unit), StatusName::MoveToAttack)) return;
  const Vec2 aim = unit.runtimeData.nascentPosition;
  Distance(unit.Position(), aim) <= kNascentReach ? SwitchStatus(unit, StatusName::Idle) : MoveDefender(unit, aim);
}

void LogicBattleSystem::MoveToAttackStatusUpdate(LogicMapObject& unit) {
  LogicOnceAttackRelate& relation = RelationOf(unit);
  const LogicMapObject& target = *relation.mainTarget;
  if (target.IsDead()) return SwitchStatus(unit, StatusName::Idle);

  // An attacker whose path is used up attacks without a range test, unless it is after a wall.
  const bool byRange = !unit.IsAttacker() || target.Is(CombatUnitEnum::Wall);
  // ChoiceTheTarget gives an empty path for a victim already within reach, so such an attacker
  // turns to Attacking at its first update here.
  if (byRange ? unit.Reaches(target) : !relation.HasWaypoints()) return SwitchStatus(unit, StatusName::Attacking);
  unit.IsAttacker() ? WalkPath(relation) : MoveDefender(unit, target.Position());
}

void LogicBattleSystem::WalkPath(LogicOnceAttackRelate& relation) {
  LogicMapObject& unit = *relation.attacker;
  // When MoveToAttackStatusUpdate calls, this happens with a wall alone: for other targets a
  // used-up path has already led to Attacking. The unit walks straight at the wall until it is in
  // reach.
  if (!relation.HasWaypoints()) return unit.MoveToPosition(relation.mainTarget->Position());

  const Vec2 waypoint = relation.pathList[relation.nextWaypoint];
  if (Distance(unit.Position(), waypoint) > kWaypointReach) return unit.MoveToPosition(waypoint);
  // Placing the unit exactly keeps leftovers of up to kWaypointReach from adding up. The update
  // ends here without a walk, as does the first one of a planned path, which begins at the unit's
  // own position.
  unit.PlaceAt(waypoint);
  ++relation.nextWaypoint;
}

void LogicBattleSystem::MoveDefender(LogicMapObject& unit, Vec2 aim) {
  const Point cell = unit.runtimeData.pointGrid;
  unit.MoveToPosition(aim);
  // Paths are searched over cells, so those of the pursuers are planned anew only when the move
  // has led into another cell.
  if (unit.runtimeData.pointGrid != cell) RecalculateThePathWhileMoving(unit);
}

void LogicBattleSystem::RecalculateThePathWhileMoving(LogicMapObject& victim) {
  for (const LogicOnceAttackRelate* relation : GetLogicAttackRelateByVictim(victim)) {
    LogicMapObject& chaser = *relation->attacker;
    // Attackers that strike or wait are left alone; AttackWaitStatusUpdate plans for them if a
    // hero has gone out of reach. The new route may make a wall the main target, and then this
    // victim's moves no longer replan it.
    if (chaser.runtimeData.currentStatus == StatusName::MoveToAttack) {
      Follow(chaser, routes_.GetThePathToTheTarget(chaser, victim));
    }
  }
}

const std::vector<LogicOnceAttackRelate*>& LogicBattleSystem::GetLogicAttackRelateByVictim(
    const LogicMapObject& victim) {
  tempAttackRelateList_.clear();
  for (LogicOnceAttackRelate& relation : relations_.Relations()) {
    if (relation.mainTarget == &victim) tempAttackRelateList_.push_back(&relation);
  }
  return tempAttackRelateList_;
}

void LogicBattleSystem::AttackingStatusUpdate(LogicMapObject& unit) {
  BattleUnitRuntimeData& state = unit.runtimeData;
  state.attackTimer += kComputeDeltaMillisecond;
  // With a step of 50, an attackFowardTime of 100 and an attackTime of 200, the blow falls at 100,
  // nothing happens at 150, and 200 ends the swing. The end is tested first, so a blow not struck
  // by then is dropped.
  if (state.attackTimer >= unit.staticData.attackTime) {
    // A trap serves for one attack: instead of waiting for the next it is handed to OnVictimDead.
    return unit.Is(CombatUnitEnum::Trap) ? OnVictimDead(unit) : SwitchStatus(unit, StatusName::AttackWait);
  }
  if (state.attackTimer < unit.staticData.attackFowardTime || state.attackedNumber > 0) return;

  LogicOnceAttackRelate& relation = RelationOf(unit);
  ++state.attackedNumber;
  state.attackPower = unit.GetGeneralAttackPower(*relation.mainTarget);
  host_.OnAttack(unit);
  Attack(relation);
  TryTriggerSkill(unit, SkillTrigger::Attack);
}

void LogicBattleSystem::AttackWaitStatusUpdate(LogicMapObject& unit) {
  unit.runtimeData.attackWaitTimer += kComputeDeltaMillisecond;
  if (unit.runtimeData.attackWaitTimer < unit.staticData.attackWaitTime) return;

  LogicMapObject& target = *RelationOf(unit).mainTarget;
  if (target.IsDead()) return SwitchStatus(unit, StatusName::Idle);

  // After each blow at a wall the choice is made afresh. If it brings no other target, the old
  // relation stays, and MoveToAttack leads back to Attacking while the wall is in reach.
  if (unit.IsAttacker() && target.Is(CombatUnitEnum::Wall)) {
    // Another way may have opened since the last blow.
    if (const Route route = GetTargetForAttacker(unit); route.target && route.target != &target) Follow(unit, route);
    return SwitchStatus(unit, StatusName::MoveToAttack);
  }
  if (unit.Reaches(target)) return SwitchStatus(unit, StatusName::Attacking);

  // A hero may have walked off, so the chase needs a new path. For other victims the used-up path
  // stays, with which MoveToAttack turns to Attacking again.
  if (unit.IsAttacker() && target.Is(CombatUnitEnum::Hero)) Follow(unit, routes_.GetThePathToTheTarget(unit, target));
  // A defender that is no hero, such as a tower, does not pursue; from Idle it chooses a new
  // target.
  SwitchStatus(unit, unit.IsAttacker() || unit.Is(CombatUnitEnum::Hero) ? StatusName::MoveToAttack : StatusName::Idle);
}

void LogicBattleSystem::HighFrequencyAttackStatusUpdate(LogicMapObject& unit) {
  LogicOnceAttackRelate& relation = RelationOf(unit);
  const LogicMapObject& target = *relation.mainTarget;
  if (target.IsDead() || !unit.Reaches(target)) return SwitchStatus(unit, StatusName::Idle);

  // Exact equality: an interval that is no multiple of the step fires only once.
  BattleUnitRuntimeData& state = unit.runtimeData;
  // With an attackTime of 100 and a step of 50, shots fall when the timer is 0, 100 and 200, where
  // the count before the shot is 0, 1 and 2.
  if (state.attackTimer == unit.staticData.attackTime * state.attackedNumber) {
    ++state.attackedNumber;
    state.attackPower = StackedPower(unit, target);
    Attack(relation);
  }
  // Advanced after the test, so the first shot falls in the first update, with no wind-up.
  state.attackTimer += kComputeDeltaMillisecond;
}
