/*
 * Shows a list of building kinds beside a panel for the running research. The whole screen is
 * refilled from the laboratory model when it opens and whenever a research starts, is skipped or
 * runs out; between those moments only the countdown changes. A cell does not start a research
 * itself: its button either explains why none is possible or raises an event that opens the
 * upgrade window of the building. The skip button sends the price that was fixed at the last
 * refill.
 */
#include "game/defence/laboratory_ui_ctrl.h"

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/defence/laboratory_model.h"
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"
#include "game/hud/buildings/resource_building_msg_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LaboratoryItem)
REGISTER_COMPONENT(LaboratoryUICtrl)
REGISTER_COMPONENT(LaboratoryUIView)

struct LaboratoryItem::Palette {
  // One colour for each image of changeImageList, in the same order.
  std::array<std::uint32_t, 4> frame;
  // Shared by the name and the level.
  std::uint32_t text;
};

namespace {

constexpr TextId kNeedsKeepText{213000097};
constexpr TextId kTopLevelText{213000100};
constexpr TextId kResearchingText{213000107};
constexpr TextId kNotBuiltTip{213000108};
constexpr TextId kNotBuiltText{213000109};
constexpr TextId kBusyTip{213000111};
constexpr int kResearchTapEvent = 1903;

// The kind must have a row, which OnUpgradeButtonClick checks before it raises its event. If no
// such building is found on the map, nothing opens.
void OpenBuilding(int type) {
  const Loan<MapObject> building = MapMgr::GetDefensiveSenceMapObejctById(LaboratoryModel::CurrentRow(type)->id);
  if (!building) return;
  if (building->Data()->IsLaboratory() || building->Data()->IsShop()) {
    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(building, BuildingForm::Upgrade);
  } else {
    UIMgr::ShowUI<ResourceBuildingMsgUICtrl>(building, BuildingForm::Upgrade);
  }
}

}  // namespace

void LaboratoryItem::OnAwake() {
  KDScrollViewItem::OnAwake();
  upgradeButton->onClick.Add(this, &LaboratoryItem::OnUpgradeButtonClick);
  msgButton->onClick.Add(this, &LaboratoryItem::OnMsgButtonClick);
}

// Describes the row that the cell shows, which for a kind not yet built is its first level.
void LaboratoryItem::OnMsgButtonClick() { ComUtil::ShowItemMsgUpDown(showId_, levelText->GetNode().Position(), 1); }

// Can run again on the same cell, so it sets every label and colour afresh. The cell is in one of
// three states: not built, under research, or waiting with a next step, a missing keep level or
// the top level to show.
void LaboratoryItem::SetType(int type) {
  type_ = type;
  const auto row = LaboratoryModel::CurrentRow(type);
  const bool isUpgrading = LaboratoryModel::IsResearching();
  const bool isOwnResearch = isUpgrading && LaboratoryModel::UpgradeType() == type;
  // While one kind is under research all others turn grey, even those that could otherwise go on.
  const bool isGrey = !row || (isUpgrading && !isOwnResearch);

  for (const auto& label : {needBaseCampText, maxText, upgradeCostText}) label->SetActive(false);
  upgradeText->SetActive(isOwnResearch);
  // A kind that the player lacks is shown as its level 1 building.
  ShowBuilding(row ? *row : *TableDataMgr::GetSingleMapObjectTableData(ObjectIdOf(type, 1)));
  if (!row) {
    needBaseCampText->SetActive(true);
    TextExpansion::SetText(needBaseCampText, kNotBuiltText);
  } else if (!isOwnResearch) {
    ShowNextStep(*row);
  }
  // The icon follows the cost label, so this must come after ShowNextStep has decided whether
  // there is a cost to show.
  upgradeCostImage->SetActive(upgradeCostText->ActiveSelf());
  upgradeCostImage->SetGrey(isGrey);
  iconImage->SetGrey(isGrey);
  isGrey ? SetGray() : isOwnResearch ? SetUpgrade() : SetNormol();
}

void LaboratoryItem::SetGray() { Paint({{0xD9D9D9, 0x959595, 0x8E8E8E, 0xD7D4CF}, 0x444444}); }
void LaboratoryItem::SetNormol() { Paint({{0xE9DCC8, 0xDECFB8, 0xD9CAB2, 0xE3D6C2}, 0x7D5526}); }
void LaboratoryItem::SetUpgrade() { Paint({{0xE9DCC8, 0x83B7E0, 0x7CB2DD, 0xE3D6C2}, 0x1C5280}); }

void LaboratoryItem::ShowBuilding(const MapObjectTableData& row) {
  showId_ = row.id;
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row.id));
  TextExpansion::SetText(nameText, TextId{row.name});
  levelText->SetText(Format("Lv.{0}", row.level));
}

void LaboratoryItem::ShowNextStep(const MapObjectTableData& row) {
  // No step for the row means that the kind has reached its top level.
  const auto step = TableDataMgr::TryGetSingleResearchUpgradeTableData(row.id);
  if (!step) {
    maxText->SetActive(true);
  } else if (MapMgr::BaseCampID < step->houseLevel) {
    // Despite its name, houseLevel holds the id of a keep's row. That is why it is compared with
    // BaseCampID above, and why the level shown to the player is read from the row found here.
    const auto keep = TableDataMgr::GetSingleMapObjectTableData(step->houseLevel);
    needBaseCampText->SetActive(true);
    TextExpansion::SetText(needBaseCampText, kNeedsKeepText,
                           Format("{0} Lv.{1}", L10Mgr::GetText(TextId{keep->name}), keep->level));
  } else {
    upgradeCostText->SetActive(true);
    TextColorMgr::RefreshText(upgradeCostText, *step->consumeResource);
    upgradeCostImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(step->consumeResource->id));
  }
}

void LaboratoryItem::Paint(const Palette& palette) {
  // The cell must have at least four images bound, or at() throws.
  for (size_t i = 0; i < palette.frame.size(); ++i) changeImageList.at(i)->SetColor(Color::FromHex(palette.frame[i]));
  for (const auto& label : {nameText, levelText}) label->SetColor(Color::FromHex(palette.text));
}

// The first reason that applies is the one told: a running research, then a missing building, then
// the top level. A top-level kind tapped during another research is thus told that the laboratory
// is busy. A keep that is too low is no reason here; the building's window still opens.
void LaboratoryItem::OnUpgradeButtonClick() {
  const auto tell = [](TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); };
  const auto row = LaboratoryModel::CurrentRow(type_);
  if (row) GameAnalysisMgr::GameAnalysisMethod(kResearchTapEvent, row->id);
  if (LaboratoryModel::IsResearching())
    return tell(LaboratoryModel::UpgradeType() == type_ ? kResearchingText : kBusyTip);
  if (!row) return tell(kNotBuiltTip);
  if (!TableDataMgr::TryGetSingleResearchUpgradeTableData(row->id)) return tell(kTopLevelText);
  Event_UpgradeButtonClick.Raise(type_);
}

void LaboratoryUICtrl::OnCreate() {
  view->typeList->OnNewCell<LaboratoryItem>(
      [](LaboratoryItem& cell) { cell.Event_UpgradeButtonClick.Add(&OpenBuilding); });
  view->upgradingAddSpeedButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(this, [](bool enough, int) {
    // The button reports whether the diamonds suffice; the request goes out only if they do.
    if (enough) LaboratoryModel::Server_JumpResearchUpgrade();
  });
  using namespace LaboratoryModel;
  for (Event<>* change : {&Event_StartUpgrade, &Event_SkipUpgrade, &Event_UpgradeTimeOver}) {
    change->Add(this, [this] {
      // The model raises these events whether or not the screen is open. A closed screen can
      // ignore them, because OnShow fills everything again.
      if (UIMgr::IsOpen<LaboratoryUICtrl>()) Init();
    });
  }
}

void LaboratoryUICtrl::Init() {
  view->typeList->Fill<LaboratoryItem>(LaboratoryModel::AllLaboratoryDic().Keys(),
                                       [](LaboratoryItem& cell, int type) { cell.SetType(type); });
  const bool isBusy = LaboratoryModel::IsResearching();
  view->upgrade->SetActive(!isBusy);
  view->upgrading->SetActive(isBusy);
  if (!isBusy) return;

  // A running research always has a row, as the model starts or resumes one only for a kind that
  // has it.
  const auto row = LaboratoryModel::CurrentRow(LaboratoryModel::UpgradeType());
  TextExpansion::SetText(view->upgradingNameText, TextId{row->name});
  view->upgradingIconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row->id));
  // The price is fixed here and not lowered as the time runs down, so the button and the request
  // agree until the next Init.
  view->upgradingAddSpeedButton->InitData(data::VariableDiamond, LaboratoryModel::PriceSkip(), true);
  // Writes the countdown at once, so the panel does not show an old text until the next update.
  OnUpdate();
}

void LaboratoryUICtrl::OnUpdate() {
  if (!LaboratoryModel::IsResearching()) return;
  view->UpgradingTimeText->SetText(
      ComUtil::ConverTimestampToCountdown(TimerMgr::GetRemainTimeToSecond(LaboratoryModel::UpgradeTimer())));
}
