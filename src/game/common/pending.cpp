#include "base/pending.h"
#include "game/account/player_model.h"
#include "game/common/com_util/supplies.h"
#include "game/common/qv_anti_addiction_mgr.h"

PENDING bool QVAntiAddictionMgr::Initialize(bool strictMode, bool certified, bool skipCheck,
                                            const std::string& birthday) {
  return true;
}
PENDING void QVAntiAddictionMgr::Update() {}

PENDING bool ComUtil::AreSuppliesSufficient(data::Variable supplies, int count) { return true; }
PENDING void ComUtil::ModifySupplies(data::Variable supplies, int count) {
  PlayerModel::ModifyPlayerData(supplies, count);
}
