/*
 * Decides what a tap on a map object leads to in the main scene and on the defence map; in other
 * states it does nothing. In the main scene the companion may react, a fan of actions may open, or
 * the object just plays an animation. On the defence map the object's kind is turned into a set of
 * menu entries for the screen to show. `semicircleComponentMapobject` remembers whose fan or menu
 * was opened last.
 */
#include "game/map/output/object_menu.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_model.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/edit_formation_model.h"
#include "game/guild/guild_model.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/object_kinds.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

using enum SemicircleComponentType;

constexpr TextId kCompanionIsFullText{206000032};
constexpr int kDefenceMenuEvent = 12104;

// `fill` is what differs between the two maps: it puts the entries for the object into the fan.
void OpenFan(const Loan<MapObject>& object, void (*fill)(Loan<MapObject>)) {
  TakeSemicircleComponent();
  fill(object);
  semicircleComponentMapobject = object;
}

void SendCompanionToEat(const Loan<MapObject>& food) {
  const Loan<MapObject> companion = GetSelfVuzi();
  if (!companion) return;
  if (!companion->vuziEatData->CanFeed()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kCompanionIsFullText));
  SwichIdle(companion);
  SwichMove(companion, food);
}

// The first rule that fits wins, so their order matters. A miracle site with no upgrade time stamp
// ignores the tap altogether.
void RespondInBaseCamp(const Loan<MapObject>& object) {
  const MapObjectGameData& data = *object->Data();
  if (data.IsOfType(ObjectKind::kMiracleSite) && data.levelUpBuildingTimeStamp == 0) return;
  if (data.CanBeVuziFeed()) return SendCompanionToEat(object);
  if (data.IsVuzi() && object->vuziEatData && object->vuziEatData->IsSelf()) return VuziBeClick(object);
  // The player's own companion has been dealt with above, so a companion that gets here is
  // another's or has no eating data.
  if (data.IsVuzi() || data.IsVuziHouse()) return OpenFan(object, CallOutSemicircleComponentMainScene);
  AnimMgr::PlayNewbornAnimation(object);
}

bool HouseOffersUpgrade(int houseId) {
  const int allowed = PlayerModel::GameData().CurrentLevelTableData()->houseLevel;
  // A house of the last level row always offers the entry. Otherwise the player's level must name
  // a different house: with 10 in the last row, house 4 offers it when 5 is allowed, but not when
  // 4 or 0 is.
  return houseId == TableDataMgr::GetAllRoleLevelTableData().back()->houseLevel || (allowed != 0 && allowed != houseId);
}

bool CodexOffersUpgrade(int objectType) {
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(objectType);
  return granted && granted->level > 0;
}

// Without a guild there is no request for assistance, and only a leader or vice leader gets
// `RecruitDetail` on top of the member's entries.
SemicircleComponentType GuildEntries() {
  if (!GuildModel::HaveGuild()) return Detail | EnterGuild;
  const SemicircleComponentType member = Detail | RequestAssistance | EnterGuild;
  return GuildModel::IsLeader() || GuildModel::IsViceLeader() ? member | RecruitDetail : member;
}

/// Nothing for an object that has no menu.
std::optional<SemicircleComponentType> DefenceEntriesOf(const MapObjectGameData& data) {
  // Tested from top to bottom, and the first kind that fits decides.
  if (data.IsBaseCamp()) return HouseOffersUpgrade(data.Id()) ? Detail | Upgrade : Detail;
  if (data.IsRuins()) {
    // Until the tutorial section is completed, only the ruin that it uses can be repaired; other
    // ruins get no menu.
    if (NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower) ||
        data.Id() == NoviceGuideMgr::RepairTowerDefId())
      return RepairRuins;
    return {};
  }
  if (data.IsSentryTower()) return LineUp;
  if (data.IsExistMappingForDefence())
    return CodexOffersUpgrade(data.basicTableData->objectType) ? Detail | Upgrade : Detail;
  if (data.CanFixOut()) return Detail;
  if (data.IsGuildEntrance()) return GuildEntries();
  const CombatUnitEnum unit = data.CombatUnitType();
  if (unit == CombatUnitEnum::Tower || unit == CombatUnitEnum::Trap || data.IsWall()) return Detail;
  if (data.IsShop() || data.IsLaboratory()) return Detail | EnterGuild;
  return {};
}

void RespondOnDefenceMap(const Loan<MapObject>& object) {
  // While a formation is being edited, the fan takes the place of the screen's menu and the tap is
  // not reported to the analytics.
  if (EditFormationModel::StartOperation()) return OpenFan(object, CallOutSemicircleComponentFightDefMap);
  RecycleSemicircleComponent();
  const Handle<DefensiveSceneUICtrl> screen = UIMgr::GetUI<DefensiveSceneUICtrl>();
  if (!screen) return;

  const MapObjectGameData& data = *object->Data();
  // Hidden first, so that an object without entries does not leave the previous object's menu
  // open.
  screen->HideMenu();
  if (const auto entries = DefenceEntriesOf(data)) {
    screen->ShowMenu(object, *entries);
    semicircleComponentMapobject = object;
  }
  // Reported whether or not a menu was shown, except for ruins.
  if (!data.IsRuins()) GameAnalysisMgr::GameAnalysisMethod(kDefenceMenuEvent, data.Id());
}

}  // namespace

void ClickUpgradeMapObject(Loan<MapObject> object) {
  if (GameMgr::GetGameState() == GameState::MainScene) RespondInBaseCamp(object);
  if (GameMgr::GetGameState() == GameState::FightDefMap) RespondOnDefenceMap(object);
}

}  // namespace MapMgr
