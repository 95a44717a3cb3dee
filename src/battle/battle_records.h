// What goes into a battle, and what comes out of it step by step.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_type.h"
#include "battle/logic_bullet.h"
#include "battle/logic_map_object.h"
#include "battle/logic_skill.h"

/// One object of the defender's map.
struct DefendingObject {
  int id = 0;
  int onlyId = 0;
  std::string name;
  Point logicPoint;
  Point staticPos;
  Vec2 logicPosition;  ///< On the map, not in calculate space.
  int sentinelCreatureId = 0;
  int fixedOutPutAmount = 0;              ///< A mine's output that waits to be collected.
  std::int64_t fixedOutPutTimeStamp = 0;  ///< When that output is complete, in Unix ms.
};

/// All that a battle's outcome depends on, besides the tables, the deployments and the time of quitting.
struct BattleSetup {
  BattleType type = BattleType::None;
  /// In the order of x * 1000 + y. The unit of `defenders[i]` has the index i.
  std::vector<DefendingObject> defenders;
  /// The monster that the defender's guild building calls; 0 for none.
  int reinforceId = 0;

  // A fight level
  int remainGold = 0;
  bool campDestroyed = false;

  // A battle between players
  std::int64_t matchTime = 0;  ///< Unix seconds.

  // A replay
  std::int64_t totalTime = 0;         ///< Milliseconds.
  std::map<int, int> plunderableMap;  ///< Gold by x * 1000 + y.
};

/// One timed event: a recorded or queued deployment, or a defending creature that is due.
struct BattleReplayData {
  std::int64_t timer = 0;  ///< It fires only in the step of exactly this battle time, in ms.
  data::PVPEventType eventType = data::PVPJoinBattle;
  int spawnId = 0;
  Vec2 spawnPos;  ///< In calculate space.
};

struct StatusChange {
  Ref<LogicMapObject> unit;
  StatusName previous;
  StatusName next;
};

/// What one step changed, in the order in which the presentation applies it.
struct BattleFrameData {
  bool Empty() const;
  void Clear();

  std::vector<Ref<LogicMapObject>> addAttackerUnits;
  std::vector<Ref<LogicMapObject>> addDefenderUnits;
  std::vector<StatusChange> statusChangedUnits;
  std::vector<Ref<LogicBulletBase>> addBullets;
  std::vector<Ref<LogicSkillBase>> addSkills;
  bool isEnd = false;
};

/// The running result.
struct LogicBattleSystemData {
  /// One star each for half of the buildings, all of them, and the base camp.
  int StarRating() const { return (destructRate >= 0.5f) + (destructRate >= 1) + basecampDestructed; }

  int maxHp = 0;  ///< Of the units that count as buildings.
  int destructedHp = 0;
  float destructRate = 0;
  int maxGold = 0;
  int lootedGold = 0;
  bool basecampDestructed = false;
  int reinforceId = 0;
  bool defensiveUsedReinforce = false;
};

/// All that the simulation asks of the game around it, or tells it.
class BattleHost {
 public:
  virtual ~BattleHost() = default;

  /// Steps per 20 ms of real time.
  virtual float TimeScale() const { return 1; }
  /// The start of every step: the moment to spawn the recorded, and then the queued, deployments of that time.
  virtual void HandleDeployments(std::int64_t battleMs) {}
  /// Whether a card has units left, or deployed units still wait for their step.
  virtual bool HasUnitsToDeploy() const { return false; }
  /// From a unit's place on the map to the middle of its figure. It changes only where bullets are shown.
  virtual Vec2 GetMapObjectOffset(int id) const { return {}; }

  virtual void OnAttack(const LogicMapObject& unit) {}
  /// Before the unit's status changes; a defender's loot and destruction are counted by then.
  virtual void HandleCombatUnitDead(const LogicMapObject& unit) {}
  virtual void OnResourcesDropChanged() {}
  virtual void OnDestructionRateChanged() {}
};
