// The numbers that the player sees and the server checks: destruction, loot and the log of every hit.
#pragma once

#include <map>

#include "battle/battle_records.h"
#include "battle/battle_units.h"

class BattleResults {
 public:
  /// Totals the hit points, and puts the gold into the mines and the base camp.
  void Prepare(const BattleSetup& setup, const UnitList& defenders);

  /// After the victim's hit points were reduced.
  void ReocordTheVerifyData(const LogicMapObject& attacker, const LogicMapObject& victim, int damage);
  /// The flags tell whether there is a change to announce.
  bool CalculateAttackedDrop(LogicMapObject& victim);
  void CalculateDeathDrop(LogicMapObject& victim);
  bool CalculateDestructRate(const LogicMapObject& victim);

  /// The hits that a unit took, on the field of its side; empty if it took none.
  data::FightVerifyData GetLogicMapObjectVerifyData(const LogicMapObject& unit) const;
  /// The gold taken from the base camp and each mine, by x * 1000 + y.
  static std::map<int, int> GetPlunderedMaterial(const UnitList& defenders);

  LogicBattleSystemData totals;

 private:
  struct Hit {
    Ref<const LogicMapObject> attacker;
    int damage;
    int hpLeft;
  };

  void PrepareBattleData_PVE(const BattleSetup& setup, const UnitList& buildings);
  void PrepareBattleData_PVP(const BattleSetup& setup, const UnitList& buildings);
  void PrepareBattleData_Reply(const BattleSetup& setup, const UnitList& buildings);
  void StoreGold(LogicMapObject& building, int gold);
  void LootDownTo(LogicMapObject& building, int gold);

  std::map<int, std::vector<Hit>> verifyData_;  ///< By the victim's index.
};

/// What a gold mine has dug up by the match's time, in Unix seconds, from the stock and the time of a full charge, in
/// milliseconds, that the defence map records for it; nothing for a mine that digs nothing, such as a ruin.
float GoldDugUp(int mineId, int stock, std::int64_t fullAtMs, std::int64_t matchTime);
/// The share of a mine's gold that a raid may take: what the server offers at the match, and the battle puts in it.
int PlunderableShare(float gold);

/// The record of a deployment.
data::PVPObjectData ConvertLogicMapObjectToPVPObjectData(const LogicMapObject& unit, int armyIndex, int cardIndex);
/// Nothing for a text that is no finite number.
std::optional<Vec2> ParsePosition(const data::Position& position);
/// The position as a replay will read it back. A live unit must start there too, or the replay would drift.
Vec2 AsReported(Vec2 position);
