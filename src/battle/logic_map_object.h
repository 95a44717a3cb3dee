// One combat unit of the simulation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_space.h"
#include "battle/status_name.h"
#include "data.pb.h"
#include "tables/table_enums.h"

/// Values from the tables, fixed for the battle. Times are milliseconds; radii and distances are cells.
struct BattleUnitStaticData {
  CombatUnitEnum combatUnitEnum = CombatUnitEnum::None;
  int level = 0;
  bool isGoldMine = false;
  int maxHP = 0;
  double volumeRadius = 0;
  double viewRadius = 0;
  double moveSpeed = 0;                        ///< Calculate-space units per second.
  std::vector<double> wallBeatingConsumption;  ///< The path cost of an unharmed wall, by its level - 1.

  std::vector<int> skillPower;  ///< By the victim's kind, like the next.
  std::vector<int> generalPower;
  int attackPriority = 0;     ///< The kinds that it prefers as targets.
  int animationPriority = 0;  ///< The kinds against which it plays its second attack animation.
  double maxAttackDistance = 0;
  double minAttackDistance = 0;
  int attackTarget = 0;  ///< Victims of one ranged attack.

  std::int64_t attackTime = 0;
  std::int64_t attackAnimationTime = 0;
  std::int64_t attackWaitTime = 0;
  std::int64_t attackFowardTime = 0;  ///< From the start of an attack to its hit or shot.
  bool highFrequencyAttack = false;
  int damageStackIntervalTime = 0;  ///< High-frequency attacks per damage level.

  std::vector<int> skillList;
  int bulletId = 0;  ///< 0 for a melee attack.
  double bulletSpeed = 0;
  bool bulletCanFollowTarget = false;

  std::int64_t triggerTime = 0;  ///< A trap's warning.
  double triggerRange = 0;
};

/// What changes in the course of the battle. Timers are milliseconds.
struct BattleUnitRuntimeData {
  Vec2 ActualPosition() const { return BattleSpace::ConvertCalculatePositionToActualPosition(calculatePos); }

  StatusName currentStatus = StatusName::Idle;
  int hp = 0;
  int sentinelCreatureId = 0;  ///< The garrison of a sentry tower.

  Vec2 calculatePos;
  Point pointGrid;   ///< The cell of `calculatePos`.
  Point bottomGrid;  ///< A building's anchor cell, by which the server knows its gold.

  int attackedNumber = 0;  ///< Attacks made in the current status.
  int attackPower = 0;
  std::int64_t attackTimer = 0;
  std::int64_t attackWaitTimer = 0;
  std::int64_t warningTimer = 0;

  bool releasedSkill = false;  ///< Any skill, ever: it bars all of the unit's one-time skills.
  bool releasingSkill = false;
  std::vector<int> skill7Effects;  ///< One mark per hit of a holding skill.
  bool skillContinues_7 = false;   ///< Held, and so unable to act.

  int maxGold = 0;
  int plunderGold = 0;  ///< What is still in it.

  Vec2 nascentPosition;  ///< Where a defending monster walks when it has just appeared.
  bool nascented = false;
  bool usedReinforce = false;
};

class LogicMapObject : public std::enable_shared_from_this<LogicMapObject> {
 public:
  /// Attackers are numbered from here, defenders from 0.
  static constexpr int kAttackerIndexOffset = 1'000'000;

  /// Takes its values from every table that has a row of this id; without any it is of no kind.
  LogicMapObject(int id, int index);

  bool IsAttacker() const { return index >= kAttackerIndexOffset; }
  bool Is(CombatUnitEnum kind) const { return staticData.combatUnitEnum == kind; }
  bool IsDead() const { return runtimeData.currentStatus == StatusName::DeadStatus; }
  /// Traps, walls and monsters neither count as destruction nor keep a battle going.
  bool CountsAsBuilding() const;
  bool IsPriorityTarget(const LogicMapObject& victim) const;

  Vec2 Position() const { return runtimeData.calculatePos; }
  void PlaceAt(Vec2 position);
  /// One step's walk towards a point.
  void MoveToPosition(Vec2 aim);

  /// Whether this unit lies within a ring around a point.
  bool IsWithin(Vec2 center, double maxRange, double minRange = 0) const {
    return BattleSpace::IsInAttackRange(maxRange, minRange, center, staticData.volumeRadius, Position());
  }
  bool Reaches(const LogicMapObject& victim) const { return ReachesFrom(Position(), victim); }
  bool ReachesFrom(Vec2 position, const LogicMapObject& victim) const {
    return victim.IsWithin(position, staticData.maxAttackDistance, staticData.minAttackDistance);
  }

  int GetGeneralAttackPower(const LogicMapObject& target) const;
  int GetSkillAttackPower(const LogicMapObject& target) const;

  /// Add and lift one mark of a holding skill.
  void SkillTakeEffect_7(int skillUniqueId);
  void SkillFinish_7(int skillUniqueId);

  int index;       ///< Unique in the battle; breaks every tie.
  int id;          ///< Of its table rows.
  int onlyId = 0;  ///< By which the server knows a building.
  data::FightObjectType objectType = data::FightObjectTypeAttackerMonster;
  std::string name;
  BattleUnitStaticData staticData;
  BattleUnitRuntimeData runtimeData;

 private:
  friend class AttackRelations;
  int relationSlot_ = -1;
};
