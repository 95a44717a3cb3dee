/*
 * Shows one pooled fan of buttons over a tapped object and carries out the button that was
 * pressed. TakeSemicircleComponent has to run before either CallOut function, since Offer uses the
 * fan without testing for it. A press arrives in Event_OnSemicircleComponentClickHandler, which
 * reports it, lets Act choose the response by the kind of object, and then returns the fan to its
 * pool. The fan is held in a single variable that is emptied whenever it goes back.
 */
#include "game/creatures/semicircle_menu.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/app/game_mgr.h"
#include "game/collection/tower_lineup_ui_ctrl.h"
#include "game/common/dialogs/item_detail_ui_ctrl.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_house_ui_ctrl.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/laboratory_ui_ctrl.h"
#include "game/guild/guild_build_info_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "game/hud/buildings/base_camp_msg_ui_ctrl.h"
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"
#include "game/hud/buildings/repair_ruin_ui_ctrl.h"
#include "game/hud/buildings/request_assistance_ui_ctrl.h"
#include "game/hud/buildings/resource_building_msg_ui_ctrl.h"
#include "game/hud/menu/semicircle_component.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/shop/shop_building_ui_ctrl.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

using Entry = SemicircleComponentType;

constexpr int SHOP_BUILDING = 480101;
constexpr int RESEARCH_ROOM_BUILDING = 480201;
constexpr int kHouseOpenedEvent = 1207;
constexpr float kLineUpGlideSeconds = 0.5f;

// The analytics events of one building, found by its exact id: one for looking at its details and
// one for going in.
struct BuildingEvents {
  int id;
  int detail;
  int enter;
};

constexpr BuildingEvents kBuildingEvents[] = {
    {SHOP_BUILDING, 2001, 2002}, {RESEARCH_ROOM_BUILDING, 1901, 1902}, {ObjectId::kGuildBuilding, 1801, 1802}};

// Empty while no fan is held. A fan can also be held but inactive, which is why
// IsSemicircleComponentOpen tests both.
Loan<SemicircleComponent> semicircleComponent;

void Offer(const Loan<MapObject>& object, Entry entry) {
  semicircleComponent->Init(object, {entry}).Event_OnButtonClick.Add(Event_OnSemicircleComponentClickHandler);
}

void ReportAnalytics(Entry entry, int id) {
  // Pressing Detail on 480201 sends 1901, and entering it sends 1902. Ids that are not in the
  // table, and other entries, send nothing.
  const BuildingEvents* events = std::ranges::find(kBuildingEvents, id, &BuildingEvents::id);
  if (events == std::end(kBuildingEvents)) return;
  // EnterGuild is the entry for going into any building of the table, so the shop and the research
  // room report through it too.
  if (entry == Entry::Detail) GameAnalysisMgr::GameAnalysisMethod(events->detail);
  if (entry == Entry::EnterGuild) GameAnalysisMgr::GameAnalysisMethod(events->enter);
}

void EnterGuildScreen() {
  // While guilds are locked nothing opens, neither the guild's own screen nor the one for players
  // without a guild.
  if (!GuildModel::GuildUnlock()) return;
  if (GuildModel::HaveGuild()) {
    UIMgr::ShowUI<GuildUICtrl>(GuildUIEnum::Main);
  } else {
    UIMgr::ShowUI<NoGuildUICtrl>();
  }
}

void ActOnGuild(Entry entry) {
  if (entry == Entry::RequestAssistance) {
    Debug::Log("请求公会援助生物!!!!");
    UIMgr::ShowUI<RequestAssistanceUICtrl>();
  } else if (entry == Entry::Detail) {
    UIMgr::ShowUI<GuildBuildInfoUICtrl>();
  } else if (entry == Entry::RecruitDetail) {
    Debug::Log("请求公会招募信息!!!!");
    GuildModel::RequestGuildRecruit();
  } else if (entry == Entry::EnterGuild) {
    Debug::Log("请求公会进入公会!!!!");
    // The screen is opened from the callback and not here, so that the choice between the two
    // guild screens is made when the callback runs.
    GuildModel::ReqeustGetGuildData(EnterGuildScreen);
  }
}

/// For the entries that open a building's panel.
template <class Panel>
void ShowPanel(Entry entry, const Loan<MapObject>& building) {
  // Both forms use the same panel type, which must accept a building and a form. Other entries are
  // ignored.
  if (entry == Entry::Detail) UIMgr::ShowUI<Panel>(building, BuildingForm::Detail);
  if (entry == Entry::Upgrade) UIMgr::ShowUI<Panel>(building, BuildingForm::Upgrade);
}

void ActOnSentry(Entry entry, const Loan<MapObject>& tower) {
  if (entry == Entry::Detail) UIMgr::ShowUI<ItemDetailUICtrl>(tower->Data()->Id());
  if (entry != Entry::LineUp) return;
  UIMgr::HideUI<DefensiveSceneUICtrl>();
  UIMgr::ShowUI<TowerLineupUICtrl>(tower);
  // Just the tower's position in the plane is used. The depth is the fixed camera depth, so the
  // glide does not take over the tower's own depth.
  ScreenGestureTool::MoveCamera({Vec2(tower->GetNode().Position()), ScreenGestureTool::kCameraDepth},
                                kLineUpGlideSeconds);
}

void ActOnHouse(Entry entry) {
  // Whatever entry is chosen, the event is sent and the screen opens. Detail alone also fills it
  // with the player's own Vuzi.
  GameAnalysisMgr::GameAnalysisMethod(kHouseOpenedEvent);
  const Handle<VuziHouseUICtrl> screen = UIMgr::ShowUI<VuziHouseUICtrl>();
  if (entry == Entry::Detail) screen->SetMapObject(VuziUIType::VuziInfo, GetSelfVuzi());
}

void ActOnService(Entry entry, const Loan<MapObject>& building) {
  if (entry == Entry::Detail) UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(building, BuildingForm::Detail);
  if (entry != Entry::EnterGuild) return;
  // Act sends only shops and laboratories here, so what is not a shop is a laboratory. A new kind
  // of building needs its own case before the else.
  if (building->Data()->IsShop()) {
    UIMgr::ShowUI<ShopBuildingUICtrl>();
  } else {
    UIMgr::ShowUI<LaboratoryUICtrl>();
  }
}

void Act(Entry entry, const Loan<MapObject>& object) {
  const MapObjectGameData& data = *object->Data();
  const bool onDefenceMap = GameMgr::GetGameState() == GameState::FightDefMap;
  const CombatUnitEnum unit = data.CombatUnitType();

  // Tested before the kind of object, so that during formation editing every object answers to
  // removal alone. After that the first matching kind wins, and an object that matches none gets
  // no response.
  if (EditFormationModel::StartOperation()) {
    Debug::Log("移除一个物体");
    if (entry == Entry::EFRemoveMapObject) EditFormationModel::RemoveOneMapObjectFormMap(object);
  } else if (data.IsGuildEntrance()) {
    ActOnGuild(entry);
  } else if (unit == CombatUnitEnum::Tower || unit == CombatUnitEnum::Trap || data.IsWall()) {
    ShowPanel<DefensiveBuildingMsgUICtrl>(entry, object);
  } else if (data.IsBaseCamp()) {
    // A base camp away from the defence map ends in this branch and does nothing. The resource
    // buildings further down have the map in their condition instead, so elsewhere they go on to
    // the shop and laboratory test.
    if (onDefenceMap) ShowPanel<BaseCampMsgUICtrl>(entry, object);
  } else if (data.IsSentryTower()) {
    ActOnSentry(entry, object);
  } else if (data.IsVuziHouse()) {
    ActOnHouse(entry);
  } else if (data.IsRuins()) {
    // Ruins of this one type give no repair window even when the repair entry is pressed.
    if (entry == Entry::RepairRuins && !data.IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING))
      UIMgr::ShowUI<RepairRuinUICtrl>(object);
  } else if (data.CanFixOut() && onDefenceMap) {
    if (entry == Entry::Detail) UIMgr::ShowUI<ResourceBuildingMsgUICtrl>(object, BuildingForm::Detail);
  } else if (data.IsShop() || data.IsLaboratory()) {
    ActOnService(entry, object);
  }
}

}  // namespace

void TakeSemicircleComponent() {
  // A fan that is still held is used again, so repeated calls do not draw a second one from the
  // pool.
  if (!semicircleComponent) semicircleComponent = PoolMgr_SemicircleComponent.Get();
  semicircleComponent->SetActive(true);
}

// The variable is emptied before the pool receives the fan, so nothing here can go on using a fan
// that has been returned.
void RecycleSemicircleComponent() { PoolMgr_SemicircleComponent.RecycleOne(std::exchange(semicircleComponent, {})); }

bool IsSemicircleComponentOpen() { return semicircleComponent && semicircleComponent->GetNode().ActiveSelf(); }

/// Vuzi stands before its house, and what it says would cover the house's button.
void CallOutSemicircleComponentMainScene(Loan<MapObject> object) {
  if (!object->Data()->IsVuziHouse()) return;
  Offer(object, Entry::Detail);
  // The house may be there without its Vuzi, and then there is no speech to hide.
  if (const Loan<MapObject> vuzi = GetSelfVuzi()) vuzi->vuziMessageDialogue->Hide();
}

void CallOutSemicircleComponentFightDefMap(Loan<MapObject> object) {
  const MapObjectGameData& data = *object->Data();
  // Links between walls, floating objects and ruins cannot be removed by hand. For these, and when
  // editing is off or restricted, the fan just taken goes back to the pool, or it would stand
  // there without a button.
  const bool removable = !data.IsWallLink() && !data.IsFloatingObject() && !data.IsRuins();
  if (!removable || !EditFormationModel::StartOperation() || EditFormationModel::restrictedOperation)
    return RecycleSemicircleComponent();
  Offer(object, Entry::EFRemoveMapObject);
}

// Also copes with an object that is gone by the time of the press: the action is skipped, but the
// fan is still returned and the chosen object forgotten.
void Event_OnSemicircleComponentClickHandler(SemicircleComponentType entry, Loan<MapObject> object) {
  if (entry == Entry::Null) {
    semicircleComponent = nullptr;  // it has closed by itself
  } else {
    if (object) {
      // Reported before acting, because the action may take the object off the map and the report
      // needs its id.
      ReportAnalytics(entry, object->Data()->Id());
      Act(entry, object);
    }
    RecycleSemicircleComponent();
  }
  semicircleComponentMapobject = nullptr;
}

}  // namespace MapMgr
