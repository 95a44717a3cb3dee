#include "base/pending.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/museum_model.h"

PENDING Ref<const MapObjectTableData> MuseumModel::GetMappingLevelByTypeForDefensive(int type) { return {}; }

PENDING bool MuseumModel::ExistMapping(int) { return false; }
PENDING void MuseumModel::TryUnlockMuseum(Loan<MapObject> object) {}

PENDING void MonsterMsgUICtrl::OnShow(Ref<const MapObjectTableData>) {}
PENDING void MonsterMsgUICtrl::DisableDirectionButton() {}
