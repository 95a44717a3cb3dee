#include "game/hud/menu/menu_item.h"

#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/defence/ruins.h"
#include "game/guild/guild_model.h"
#include "game/hud/buildings/building_rows.h"
#include "game/hud/hud_util.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SemicircleComponentItem)
REGISTER_COMPONENT(SemicircleComponentItem_RepairRuins)

namespace {

constexpr TextId kUpgradeText{213000075};
constexpr TextId kClearText{213000080};
constexpr TextId kRepairText{213000082};

float CooldownOf(SemicircleComponentType entry) {
  if (entry == SemicircleComponentType::RequestAssistance) return GuildModel::AssistanceCooldown();
  if (entry == SemicircleComponentType::RecruitDetail)
    return static_cast<float>(GuildModel::GuildNextRecruitTime() - TimerMgr::TimestampSecond());
  return 0;
}

}  // namespace

void SemicircleComponentItem::Init(Loan<MapObject> mapObject) {
  mapObject_ = std::move(mapObject);
  OnUpdate();
  if (type != SemicircleComponentType::Upgrade) return;
  const bool atTop = Buildings::TopLevelId(*mapObject_->Data()) == mapObject_->Data()->Id();
  button->SetInteractable(!atTop);
  button->GetImage()->SetGrey(atTop);
  TextExpansion::SetText(des, atTop ? Buildings::kTopLevelText : kUpgradeText);
}

void SemicircleComponentItem::OnUpdate() {
  const float seconds = CooldownOf(type);
  time->GetNode().Parent()->SetActive(seconds > 0);
  if (seconds > 0) time->SetText(ComUtil::GetTimeStr2(seconds));
}

void SemicircleComponentItem_RepairRuins::OnAwake() {
  buyNumericalValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(this, [this](bool enough,
                                                                                             int diamonds) {
    const bool clears = IsObstacle() && Hud::RequireLevel(GameConst::kClearObstacleLevel) && (enough || diamonds > 0);
    if (clears && !MapMgr::ruinsServerRepairing) MapMgr::RepairRuins(mapObject_, enough ? 0 : diamonds, true);
    Report();
  });
}

bool SemicircleComponentItem_RepairRuins::IsObstacle() const {
  return mapObject_ && mapObject_->Data()->IsOfType(ObjectKind::kObstacleRuins);
}

void SemicircleComponentItem_RepairRuins::Init(Loan<MapObject> mapObject) {
  SemicircleComponentItem::Init(std::move(mapObject));
  const Article cost = Buildings::RepairCost(*mapObject_->Data());
  const int shownCount = IsObstacle() ? cost.count : 0;
  buyNumericalValueButton->InitData(cost.id, shownCount, true);
  priceTag->SetActive(shownCount > 0);
  Hud::ShowCampSprite(*iconImage, IsObstacle() ? "button_clear" : "button_repair");
  TextExpansion::SetText(des, IsObstacle() ? kClearText : kRepairText);

  if (!Buildings::IsAtRepairStep(Buildings::kTapRuinStep)) return;
  if (const auto hud = DefensiveSceneUICtrl::Instance()) hud->RevealMenu();
  NoviceGuideMgr::RepairTowerForClickRuin(button);
}
