/*
 * Fills and runs the buttons of the action menu, both in the fan and in the panel. A button's Init
 * stores the map object it acts on, and a click reports the entry type together with that object.
 * Buttons with a price also listen to their purchase button and send the repair through
 * RepairIfPaid. The guild cooldowns are read again on each update, so the countdowns need no timer
 * of their own.
 */
#include "game/hud/menu/menu_item.h"

#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/defence/ruins.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_model.h"
#include "game/hud/atlas_def.h"
#include "game/hud/buildings/building_rows.h"
#include "game/hud/hud_util.h"
#include "game/hud/menu/semicircle_component_ui.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(SemicircleComponentItem)
REGISTER_COMPONENT(SemicircleComponentItem_Detail)
REGISTER_COMPONENT(SemicircleComponentItem_RecruitDetail)
REGISTER_COMPONENT(SemicircleComponentItem_RequestAssistance)
REGISTER_COMPONENT(SemicircleComponentItem_RepairRuins)
REGISTER_COMPONENT(SemicircleComponentItem_AddSpeedProp)
REGISTER_COMPONENT(SemicircleComponentItem_SkipProp)
REGISTER_COMPONENT(SemicircleComponentItem_EnterSence)
REGISTER_COMPONENT(SemicircleComponentItem_Collect)
REGISTER_COMPONENT(SemicircleComponentItem_EFRemoveMapObject)
REGISTER_COMPONENT(SemicircleComponentItem_EnterGuild)
REGISTER_COMPONENT(SemicircleComponentItem_LineUp)
REGISTER_COMPONENT(SemicircleComponentItem_PropUI)
REGISTER_COMPONENT(SemicircleComponentItem_RecieveActionPoint)
REGISTER_COMPONENT(SemicircleComponentItem_StopCollect)
REGISTER_COMPONENT(SemicircleComponentItem_UpdateSkin)
REGISTER_COMPONENT(SemicircleComponentUIItem)
REGISTER_COMPONENT(SemicircleComponentUIHasCostItem)

namespace {

constexpr TextId kDetailText{213000074};
constexpr TextId kUpgradeText{213000075};
constexpr TextId kClearText{213000080};
constexpr TextId kRepairText{213000082};

// A missing object or missing data counts as no obstacle, so such a button gets the repair look.
bool IsObstacle(const Loan<MapObject>& object) {
  return object && object->Data() && object->Data()->IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING);
}

/// Repairs unless an earlier repair still waits for the server, and unless the player declined to pay.
void RepairIfPaid(const Loan<MapObject>& ruin, bool enough, int diamonds) {
  // With enough resources the repair goes ahead for 0 diamonds. Without them, 30 diamonds are
  // passed on as 30, and 0 means the player declined.
  if (MapMgr::ruinsServerRepairing || (!enough && diamonds < 1)) return;
  MapMgr::RepairRuins(ruin, enough ? 0 : diamonds, true);
}

/// The lesson on repairing points at the button once the player has tapped the ruin.
void GuideToRepair(Handle<Button> button) {
  // Outside this step of the lesson nothing happens. The menu is revealed first, if the display
  // exists, so that the guide has a button to point at.
  if (!Buildings::IsAtRepairStep(Buildings::kTapRuinStep)) return;
  if (const auto hud = DefensiveSceneUICtrl::Instance()) hud->RevealMenu();
  NoviceGuideMgr::RepairTowerForClickRuin(std::move(button));
}

}  // namespace

float GuildEntryCooldown(SemicircleComponentType entry) {
  if (entry == SemicircleComponentType::RequestAssistance) return GuildModel::AssistanceCooldown();
  // Falls below 0 once the moment has passed: a time of 1000 read at 1010 gives -10. Callers must
  // therefore compare with a limit and not with exactly 0.
  if (entry == SemicircleComponentType::RecruitDetail)
    return static_cast<float>(GuildModel::GuildNextRecruitTime() - TimerMgr::TimestampSecond());
  return 0;
}

// The same button serves one object after another, so the target, the enabled state and the scale
// are set anew here.
void SemicircleComponentItem::Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) {
  type = entry;
  clickMapObject = std::move(mapObject);
  button->SetInteractable(enable);
  button->GetNode().SetLocalScale(1);
}

void SemicircleComponentItem_Detail::Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) {
  SemicircleComponentItem::Init(entry, std::move(mapObject), enable);
  TextExpansion::SetText(text, kDetailText);
}

// Hides the countdown in its last second: 1.0 is still shown and 0.9 is not. The panel's buttons
// differ, as they count for as long as anything above 0 is left.
void CountdownItem::ShowCountdown(float seconds) {
  textSceneObject->SetActive(seconds >= 1);
  if (seconds >= 1) text->SetText(ComUtil::GetTimeStr4(seconds));
}

void SemicircleComponentItem_RecruitDetail::OnUpdate() { ShowCountdown(GuildEntryCooldown(type)); }

void SemicircleComponentItem_RequestAssistance::OnUpdate() {
  ShowCountdown(static_cast<float>(GuildModel::requestAssistanceTime()));
}

void SemicircleComponentItem_RepairRuins::OnAwake() {
  SemicircleComponentItem::OnAwake();
  // Subscribed once, on waking. The handler reads clickMapObject when the click comes, so it acts
  // on the object given to the latest Init.
  buyNumberValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool enough, int diamonds) { RepairIfPaid(clickMapObject, enough, diamonds); });
}

void SemicircleComponentItem_RepairRuins::Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) {
  button->SetActive(true);
  buyNumberValueButton->SetActive(true);
  // The obstacle check must stay above the base Init, which takes mapObject by move and leaves it
  // unfit to read.
  iconSprite1->SetSprite(
      SpriteAtlasUtil::LoadSprite(IsObstacle(mapObject) ? "button_clear" : "button_repair", AtlasDef::BaseCamp));
  iconSprite2->SetSprite(SpriteAtlasUtil::LoadSprite("button_clear", AtlasDef::BaseCamp));
  SemicircleComponentItem::Init(entry, std::move(mapObject), enable);
  GuideToRepair(button);
  // Init ends in the plain form, with the cost button hidden; InitCost swaps the two.
  buyNumberValueButton->SetActive(false);
}

// Call it after Init, which stores the ruin that the cost button repairs and would hide that
// button again.
void SemicircleComponentItem_RepairRuins::InitCost(int costId, int count) {
  id = costId;
  costCount = count;
  button->SetActive(false);
  buyNumberValueButton->SetActive(true);
  buyNumberValueButton->GetNode().SetLocalScale(1);
  if (costSprite) costSprite->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(costId));
  costText->SetText(std::to_string(count));
  buyNumberValueButton->InitData(costId, count, false);
}

void SemicircleComponentItem_AddSpeedProp::Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) {
  SemicircleComponentItem::Init(entry, std::move(mapObject), enable);
  propTimeTransform->SetActive(false);
}

void SemicircleComponentUIItem::Init(Loan<MapObject> object) {
  mapObject = std::move(object);
  // Run at once so that the countdown is right before the first update.
  OnUpdate();
  // Enabled and coloured again first, since the last object may have been at its top level and
  // left the button grey.
  button->SetInteractable(true);
  button->GetImage()->SetGrey(false);
  if (type != SemicircleComponentType::Upgrade) return;
  // Only the upgrade entry reads the object in this method. It is at the top when its own id
  // equals the id of its highest level.
  const bool atTop = Buildings::TopLevelId(*mapObject->Data()) == mapObject->Data()->Id();
  button->SetInteractable(!atTop);
  button->GetImage()->SetGrey(atTop);
  TextExpansion::SetText(des, atTop ? Buildings::kTopLevelText : kUpgradeText);
}

void SemicircleComponentUIItem::OnUpdate() {
  const float seconds = GuildEntryCooldown(type);
  time->GetNode().Parent()->SetActive(seconds > 0);
  if (seconds > 0) time->SetText(ComUtil::GetTimeStr2(seconds));
}

void SemicircleComponentUIHasCostItem::OnAwake() {
  SemicircleComponentUIItem::OnAwake();
  buyNumericalValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool enough, int diamonds) {
        // Only an obstacle is cleared here, and only if the level check passes. The click is
        // reported in either case, so listeners also hear of one that repaired nothing.
        if (IsObstacle() && Hud::RequireLevel(GameConst::kClearObstacleLevel))
          RepairIfPaid(mapObject, enough, diamonds);
        Report();
      });
}

// The leading :: picks the helper at the top; without it the member's own name would hide that
// function.
bool SemicircleComponentUIHasCostItem::IsObstacle() const { return ::IsObstacle(mapObject); }

void SemicircleComponentUIHasCostItem::Init(Loan<MapObject> object) {
  SemicircleComponentUIItem::Init(std::move(object));
  // Reads the member, because the parameter has been moved into it by the base Init. Both the
  // object and its data must exist here.
  const Article cost = Buildings::RepairCost(*mapObject->Data());
  // A count of 0 also hides the price tag: an obstacle priced at 200 shows 200, while another ruin
  // shows no price.
  const int shownCount = IsObstacle() ? cost.count : 0;
  buyNumericalValueButton->InitData(cost.id, shownCount, true);
  priceTag->SetActive(shownCount > 0);
  Hud::ShowCampSprite(*iconImage, IsObstacle() ? "button_clear" : "button_repair");
  TextExpansion::SetText(des, IsObstacle() ? kClearText : kRepairText);
  // Told in and out of the lesson alike, and before the guide points at the button.
  if (const auto menu = GetNode().GetComponentInParent<SemicircleComponentUI>())
    menu->MakeRoomForGuide(Buildings::IsAtRepairStep(Buildings::kTapRuinStep));
  GuideToRepair(button);
}
