/*
 * Holds the definitions marked PENDING, which answer with fixed or simple results. Gold and
 * diamonds are read from PlayerModel, the HUD getters return empty handles, and the converters
 * return default messages.
 */
#include "base/pending.h"
#include "data.pb.h"
#include "game/account/player_model.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/reconnection.h"
#include "game/common/com_util/fighting_scene.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/object_offsets.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/hud_bars.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "tables/game_constants.h"

// True tells the caller that the player may play; no event is raised.
PENDING bool QVAntiAddictionMgr::Initialize(bool strictMode, bool certified, bool skipCheck,
                                            const std::string& birthday) {
  return true;
}
PENDING void QVAntiAddictionMgr::Update() {}

PENDING bool ComUtil::AreSuppliesSufficient(data::Variable supplies, int count) {
  return GetSuppliesValue(supplies) >= count;
}
PENDING void ComUtil::ModifySupplies(data::Variable supplies, int count) {
  PlayerModel::ModifyPlayerData(supplies, count);
}

// Kinds other than gold and diamonds report the largest int, so AreSuppliesSufficient accepts any
// count of them.
PENDING int ComUtil::GetSuppliesValue(data::Variable supply) {
  if (supply == data::VariableMoney) return PlayerModel::GameData().Gold();
  return supply == data::VariableDiamond ? PlayerModel::GameData().Diamond() : std::numeric_limits<int>::max();
}
PENDING int ComUtil::GetSuppliesDiamondCost(data::Variable, int) { return 0; }

// With an empty handle, the flights to these widgets are skipped.
PENDING Handle<ExpComponentBar> ComUtil::ExpBar() { return {}; }
PENDING Handle<GoldBarComponent> ComUtil::GoldBar() { return {}; }
PENDING Handle<DiamondBarComponent> ComUtil::DiamondBar() { return {}; }
PENDING Handle<BlindBoxGenerateComponents> ComUtil::BlindBoxGenerateComponents() { return {}; }

PENDING data::DefensiveGridInfo ComUtil::ConverMapObjectToFightGridInfo(const MapObject& mapObject) { return {}; }
PENDING void ComUtil::AddMapObjectOffset(int id, Vec3 offset) {}

PENDING void ComUtil::EnterTheFightingScene() {}
PENDING void ComUtil::QuitTheFightingSceneCompleted() {}

PENDING data::FlyObjectInfo ComUtil::ConvertMapobjectToFlyObjectInfo(const MapObject& mapObject) { return {}; }
PENDING data::FloatingInfo ComUtil::ConvertMapObjectGameDataToFloatingInfo(const MapObjectGameData& ball) { return {}; }

// The same test by which ObjectInfo tells a supply from a map object.
PENDING bool ComUtil::IsSupplies(int id) { return data::Variable_IsValid(id); }

PENDING int ComUtil::GetMergeExp(int level, int count) {
  // The exponent is stored in ten-thousandths: 15000 means a power of 1.5.
  const float worth = std::pow(static_cast<float>(level), ConstValue(GameConst::kMergeExpExponent) / 10000.f);
  // The integer division counts whole groups of three: 5 objects count as 1 group, 6 as 2. The 0.1
  // is added before rounding up, so a product of exactly 4 gives 5, and fewer than three objects
  // still give 1.
  return static_cast<int>(std::ceil(worth * (count / 3) * ConstValue(GameConst::kMergeExpFactor) + 0.1f));
}
