/*
 * Handles taps on entrances, which it recognises by their presence in `EntranceEntityList()`, and
 * leads from the portal to a defence map.
 */
#include "game/map/output/entrances.h"

#include "game/app/game_mgr.h"
#include "game/hud/tips.h"
#include "game/map/manager/object_lists.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"

namespace MapMgr {
namespace {

constexpr int PORTAL_ENTRANCE = 600116;
constexpr TextId kUnderAttackText{290900001};
constexpr TextId kNotOpenYetText{290900002};

void EnterDefenceMap() {
  // In any state but `MainScene` the portal leads to the friend's defence map, and the conditions
  // below, which guard the player's own, do not apply.
  if (GameMgr::GetGameState() != GameState::MainScene) return GameMgr::InFriendFightDef();
  if (BattleModel::BeAttacking()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kUnderAttackText));
  // Either condition is enough to open the map.
  if (NoviceGuideMgr::CanRepairTowerTutorial() || NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower))
    return GameMgr::InFightDefScene();
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNotOpenYetText));
}

}  // namespace

bool ClickEntrance(Loan<MapObject> object) {
  if (std::ranges::count(EntranceEntityList(), object) == 0) return false;
  // An entrance with another id does nothing here, yet the tap still counts as handled.
  if (object->Data()->Id() == PORTAL_ENTRANCE) EnterDefenceMap();
  return true;
}

Loan<MapObject> GetEntranceEntity(int id) {
  for (const Loan<MapObject>& entrance : EntranceEntityList()) {
    // The list may hold empty loans, so each is tested before its data is read.
    if (entrance && entrance->Data()->Id() == id) return entrance;
  }
  return {};
}

Loan<MapObject> FindEntranceEntity(const MapObjectGameData& data) { return FindByData(EntranceEntityList(), data); }

void InitEntranceMgrData() { ClearEntranceEntity(); }

}  // namespace MapMgr
