// A whole battle run in one call, from its inputs alone, without a scene or a clock: how the server judges a fight.
// The game's own battle is made of the same pieces (the defenders of `DefenceField`, the cards of `AttackArmy`, the
// deployments as `DeploymentOf` reads them, `OutcomeOf` at the end), so an honest attacker's result equals it.
//
// It takes:
// - the setup: a `BattleSetup` of type Match, Revenge or Fencing, with the match's time in Unix seconds (the mines'
//   gold follows from it), the defender's reinforcement, and as `defenders` what `DefenceField::Defenders` lays from
//   the defence map that was handed out at the match;
// - the army: the cards of the lineup that was used, as `AttackArmy` orders them;
// - the deployments, as the reports name them, by time; `DeploymentRule::Check` tells those that the army could not
//   make. As in a replay, only the front one is taken, in the step of exactly its time: one out of order stops all that
//   follow it;
// - the end: the battle time at which the attacker quit or the battle stopped. A battle that ends sooner by itself
//   (the defence or the attack wiped out, or 180 s) ends then.
// It gives a `BattleOutcome`: all that a settlement needs.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/point.h"
#include "battle/attack_army.h"
#include "battle/battle_records.h"

class DefenceField;
class LogicBattleSystem;

struct FallenDefender {
  bool operator==(const FallenDefender&) const = default;

  int id = 0;
  int onlyId = 0;         ///< By which the server knows it.
  Point cell;             ///< Its anchor.
  bool building = false;  ///< It counts towards the destruction, unlike a trap or a wall.
};

struct BattleOutcome {
  bool operator==(const BattleOutcome&) const = default;

  int stars = 0;
  float destructionRate = 0;  ///< From 0 to 1.
  bool baseCampFell = false;
  /// The objects of the defence map that fell, in the order of `BattleSetup::defenders`.
  std::vector<FallenDefender> fallen;
  /// The gold taken from the base camp and each mine, by x * 1000 + y of its anchor.
  std::map<int, int> plundered;
  int lootedGold = 0;
  bool defenderUsedReinforcement = false;
  std::int64_t endMs = 0;  ///< The battle time of its last step.
};

/// The setup of a battle between players: of its type, on the defence map that was handed out at the match, at the
/// match's time in Unix seconds, with the defender's reinforcement that the map names.
BattleSetup SetupOf(BattleType type, const DefenceField& field, const data::DefensiveData& map, std::int64_t matchTime);
/// The same with the map's reinforcement, for a field laid earlier.
BattleSetup SetupOf(BattleType type, const DefenceField& field, int reinforceId, std::int64_t matchTime);

/// What a deployment does to the simulation, here and in the game: the first one lets the garrisons out.
Ref<LogicMapObject> DeployUnit(LogicBattleSystem& battle, int monsterId, bool reinforcement, Vec2 position);

/// Of a battle that has ended, or of the battle so far.
BattleOutcome OutcomeOf(const LogicBattleSystem& battle);

BattleOutcome RunBattle(const BattleSetup& setup, const AttackArmy& army, const std::vector<Deployment>& deployments,
                        std::int64_t endMs);
