// Which monsters man the sentry towers.
#pragma once

#include "base/ref.h"
#include "game/map/model/map_fwd.h"
#include "tables/table_enums.h"

/// One of the camp's monsters, as a card of the lineup panel.
struct LineupSingleMonsterData {
  int Id() const;
  /// Cards of a higher priority come first.
  int Priority() const;

  Loan<MapObject> mapObject;
  bool islineUIUp = false;  ///< The card has the tick.
};

namespace TowerLineupModel {

/// From a mounted monster to its tower.
inline OrderedMap<Loan<MapObject>, Loan<MapObject>> lineupMapObjectDic;

bool IsLineUpMonster(Loan<MapObject> monster);
/// Empty for a tower without a monster.
Loan<MapObject> MonsterOn(Loan<MapObject> tower);
/// A card for each family of that rarity, or of any: its highest monster that no other tower has.
std::vector<Ref<LineupSingleMonsterData>> GetLineupList(RarityEnum camp, Loan<MapObject> tagertTower);
/// The free monsters of the card's kind.
int GetTheNumberOfNoLineUp(const LineupSingleMonsterData& data);

/// Changes only what the tower shows and how far it reaches. Id 0 is no monster.
void ShowOnTower(MapObject& tower, int monsterId);
/// In place of the monster that the tower has. One that stands on another tower is refused.
void LineUpMonsterToTower(Loan<MapObject> monster, Loan<MapObject> tower);
/// Takes the tower's monster off, and tells the server unless another takes its place.
void NextBattleMonsterToTower(Loan<MapObject> tower, bool sendServer);

}  // namespace TowerLineupModel
