/*
 * Defines functions of the museum, the monster details and the tower line-up with fixed results,
 * whatever their arguments. Lookups give an empty reference, zero, false or a value-initialised
 * position, and the functions without a result do nothing. IsUnlocked is the exception and answers
 * true, so a caller that asks it treats every id as unlocked.
 */
#include "base/pending.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/museum_model.h"
#include "game/collection/museum_ui_ctrl.h"
#include "game/collection/my_monster_model.h"
#include "game/collection/tower_lineup_model.h"
#include "game/collection/tower_lineup_ui_ctrl.h"

PENDING Ref<const MapObjectTableData> MuseumModel::GetMappingLevelByTypeForDefensive(int type) { return {}; }

PENDING bool MuseumModel::ExistMapping(int) { return false; }
PENDING void MuseumModel::TryUnlockMuseum(Loan<MapObject> object) {}

PENDING void MonsterMsgUICtrl::OnShow(Ref<const MapObjectTableData>) {}
PENDING void MonsterMsgUICtrl::DisableDirectionButton() {}
PENDING void MuseumUICtrl::OnShow(int tab, int typeIndex, int itemIndex) {}
PENDING int MuseumModel::NeedPlayAnimation() { return {}; }
PENDING bool MuseumModel::HaveTheMuseum(int objectType) { return {}; }
PENDING MuseumPosition MuseumModel::GetShowMuseumUIData() { return {}; }
PENDING MuseumPosition MuseumModel::GetTypeAndItemIndexByItemId(int itemTypeId, int itemId) { return {}; }
PENDING const std::map<int, MuseumUI_MappingData>& MuseumModel::MappingDict() {
  // Static, because the function returns a reference: a local map would be gone by the time the
  // caller reads it. Callers share this one empty map.
  static const std::map<int, MuseumUI_MappingData> kNone;
  return kNone;
}
PENDING const std::map<int, int>& MuseumModel::MappingObjectLevelDicDB() {
  static const std::map<int, int> kNone;
  return kNone;
}
PENDING int MyMonsterModel::GetTypeRedDotCount(int index) { return {}; }
PENDING int TowerLineupModel::GetTheNumberOfNoLineUp(const LineupSingleMonsterData& data) { return {}; }

PENDING void TowerLineupUICtrl::OnShow(Loan<MapObject> mapObject) {}
PENDING bool MuseumModel::IsUnlocked(int) { return true; }
