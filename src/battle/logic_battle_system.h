// The simulation that decides every battle. It holds plain records, advances them in steps of 20 ms, and gives the
// same result whenever it is run again from the same setup and deployments.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "battle/attack_relations.h"
#include "battle/battle_records.h"
#include "battle/battle_results.h"
#include "battle/route_planner.h"
#include "battle/target_selector.h"

class LogicBattleSystem;

/// What a unit does in one of its statuses: as it enters, in each step, and as it leaves.
class ILogicStatus {
 public:
  virtual ~ILogicStatus() = default;
  virtual StatusName Name() const = 0;
  virtual void StatusEnter(LogicBattleSystem& battle, LogicMapObject& unit) {}
  virtual void StatusUpdate(LogicBattleSystem& battle, LogicMapObject& unit) {}
  virtual void StatusQuit(LogicBattleSystem& battle, LogicMapObject& unit) {}
};

class LogicBattleSystem {
 public:
  /// The host must outlive it.
  explicit LogicBattleSystem(BattleHost& host);
  LogicBattleSystem(const LogicBattleSystem&) = delete;
  ~LogicBattleSystem();

  // The course of a battle

  void PrepareCombatData(const BattleSetup& setup);
  /// From now on `Update` turns real time into steps.
  void StartTimer();
  /// The fighting begins: the sentry towers release their garrisons, from the current battle time on.
  void StartCompute();
  /// Runs the steps that are due, catching up on any stall.
  void Update();
  /// One step, whatever the clock says. True if it ended the battle, whose time then stands still.
  bool Step();
  void Clear();

  /// The attacker gives up; the next step ends the battle.
  void Quit() { userQuit_ = true; }
  /// For a battle that learns of the defender's reinforcement after it was prepared.
  void SetReinforceId(int monsterId) { results_.totals.reinforceId = monsterId; }
  /// Brings a creature into the battle at a point of calculate space; the next frame announces it.
  Ref<LogicMapObject> Spawn(int id, bool attacker, data::FightObjectType type, Vec2 position);

  bool Calculating() const { return calculating_; }
  std::int64_t BattleTimerMS() const { return battleTimer_ / BattleTime::kTicksToMillisecond; }
  const LogicBattleSystemData& BattleData() const { return results_.totals; }
  const BattleResults& Results() const { return results_; }
  BattleUnits& Units() { return units_; }
  const BattleUnits& Units() const { return units_; }

  // For the presentation

  /// Hands over every finished frame, oldest first. A step that changed nothing visible has none.
  void DrainFrames(const std::function<void(const BattleFrameData&)>& apply);
  /// Null when the unit has chosen no target yet, or is dead.
  const LogicOnceAttackRelate* GetOnceAttackRelateByAttacker(const LogicMapObject& attacker) {
    return relations_.GetOnceAttackRelateByAttacker(attacker);
  }
  /// Spent bullets and skills stay readable until they are handed back, and are then reused.
  void RecycleLogicBullet(Ref<LogicBulletBase> bullet);
  void RecycleLogicSkill(Ref<LogicSkillBase> skill);

  // For skills

  TargetSelector& Targets() { return targets_; }
  SimpleRandom& ClientRandom() { return clientRandom_; }
  /// Does nothing to a dead victim.
  void OnVictimBloodLoss(LogicMapObject& attacker, LogicMapObject& victim, int damage);
  void OnVictimDead(LogicMapObject& unit);

 private:
  // logic_battle_system.cpp
  void ResetVariable();
  void ClearLogicMapObject();
  void PrepareDefensiveReinforce(const BattleSetup& setup);
  void PrepareDefensiveBuildingData(const std::vector<DefendingObject>& objects);
  void PrepareDefensiveSentryData();
  void ScheduleDefenders(int monsterId, data::PVPEventType type, Vec2 position, std::int64_t firstMs);
  void HandleDefensiveCreatureData(std::int64_t battleMs);
  bool CheckTheBattleCanBeOver() const;
  bool CheckHaveSkill() const;
  bool IsTheOffensiveTeamDied() const;
  bool IsTheDefensiveTeamDied() const;
  void BattleEnd();
  void ResetAllCombatUnit();
  void MapObjectCompute();
  void BulletCompute();
  void SkillCompute();
  void QueueFrame();
  void RecycleBattleFrameData(BattleFrameData frame);
  void ClearBattleFrameData();

  // logic_statuses.cpp
  class LogicIdleStatus;
  class LogicMoveToAttackStatus;
  class LogicAttackingStatus;
  class LogicAttackWaitStatus;
  class LogicNascentStatus;
  class LogicDeadStatus;
  class LogicWarningStatus;
  class LogicHighFrequencyAttackStatus;

  void RegisterStatuses();
  void SwitchStatus(LogicMapObject& unit, StatusName next);
  void StatusUpdate(LogicMapObject& unit);
  void IdleStatusUpdate(LogicMapObject& unit);
  void AttackerIdleStatusUpdate(LogicMapObject& unit);
  void DefenderIdleStatusUpdate(LogicMapObject& unit);
  void MoveToAttackStatusUpdate(LogicMapObject& unit);
  void AttackingStatusUpdate(LogicMapObject& unit);
  void AttackWaitStatusUpdate(LogicMapObject& unit);
  void HighFrequencyAttackStatusUpdate(LogicMapObject& unit);
  void NascentStatusEnter(LogicMapObject& unit);
  void NascentStatusUpdate(LogicMapObject& unit);
  void WarningStatusUpdate(LogicMapObject& unit);
  bool Engage(LogicMapObject& unit, LogicMapObject* target, StatusName next);
  void CallReinforcement(LogicMapObject& building);
  Route GetTargetForAttacker(const LogicMapObject& attacker);
  void Follow(LogicMapObject& attacker, const Route& route);
  void WalkPath(LogicOnceAttackRelate& relation);
  void MoveDefender(LogicMapObject& unit, Vec2 aim);
  void RecalculateThePathWhileMoving(LogicMapObject& victim);
  /// Valid until the next call.
  const std::vector<LogicOnceAttackRelate*>& GetLogicAttackRelateByVictim(const LogicMapObject& victim);
  LogicOnceAttackRelate& RelationOf(const LogicMapObject& unit);

  // logic_attacks.cpp
  void Attack(LogicOnceAttackRelate& relation);
  void LongRangeAttack(LogicOnceAttackRelate& relation);
  void ShortRangeAttack(LogicOnceAttackRelate& relation);
  /// A bullet in flight, made from the pool.
  Ref<LogicBulletBase> GetOneLogicBullet(const Ref<LogicMapObject>& attacker, const Ref<LogicMapObject>& victim);
  void AddBullet(Ref<LogicBulletBase> bullet);
  void AddSkill(Ref<LogicSkillBase> skill);
  Ref<LogicSkillBase> GetOneLogicSkill(SkillEffect effect);
  void RemoveRelatedOnMapObjectDead(LogicMapObject& unit);
  void LogicBulletHitTarget(LogicBulletBase& bullet);
  void TryTriggerSkill(LogicMapObject& unit, SkillTrigger trigger, const LogicBulletBase* bullet = nullptr);
  void ReleaseSkill(Ref<const SkillTableData> row, LogicMapObject& unit, const LogicBulletBase* bullet);

  BattleHost& host_;
  /// The statuses of the simulation, by their names.
  std::array<std::unique_ptr<ILogicStatus>, static_cast<int>(StatusName::HighFrequencyAttack) + 1> StatusMachineDic_;
  BattleUnits units_;
  AttackRelations relations_;
  BattleResults results_;
  SimpleRandom clientRandom_;
  TargetSelector targets_{units_};
  RoutePlanner routes_{units_, clientRandom_};
  std::vector<BattleReplayData> defensiveCreatureData_;
  std::vector<LogicOnceAttackRelate*> tempAttackRelateList_;

  std::vector<Ref<LogicBulletBase>> bulletList_;
  std::vector<Ref<LogicBulletBase>> bulletPool_;
  std::vector<Ref<LogicSkillBase>> logicSkillList_;
  /// One for each kind of skill, by its `SkillEffect` - 1.
  std::array<std::vector<Ref<LogicSkillBase>>, 8> skillPools_;
  // The numbers of the next bullet and skill. They count within one simulation, for the server's judges run several
  // side by side.
  int bulletUniqueId_ = 0;
  int skillUniqueId_ = 0;

  BattleFrameData currentFrameData_;
  std::deque<BattleFrameData> battleFrameQueue_;
  std::vector<BattleFrameData> battleFrameDataPool_;

  std::optional<std::chrono::nanoseconds> battleStopwatch_;  ///< When it was started; empty while it is stopped.
  std::int64_t previousElapsedTicks_ = 0;                    ///< Its reading at the last update.
  std::int64_t battleComputeTimer_ = 0;                      ///< Real ticks that are not steps yet.
  std::int64_t battleTimer_ = 0;                             ///< Battle time in ticks.
  std::optional<std::int64_t> replayEndMs_;
  bool calculating_ = false;
  bool userQuit_ = false;
};
