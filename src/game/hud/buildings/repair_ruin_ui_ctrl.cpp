/*
 * Fills a window with a ruin's name and icon beside those of the restored building, then offers
 * one way forward: a hint to discover the kind first, a free repair, or a repair for diamonds.
 * OnShow stores the ruin and its id, and the click handlers work from these, so it has to run
 * before them. Repairs go through MapMgr, whose ruinsServerRepairing flag keeps a second request
 * from starting while one is under way. The tutorial advances when the window opens, and holds it
 * open until its repair step is over.
 */
#include "game/hud/buildings/repair_ruin_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/message_dialogue_window.h"
#include "game/collection/museum_model.h"
#include "game/defence/ruins.h"
#include "game/hud/buildings/building_rows.h"
#include "game/hud/hud_util.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(RepairRuinUICtrl)

namespace {

constexpr TextId kDiscoverFirstText{213000003};
constexpr TextId kRepairText{213000082};
constexpr TextId kRepairAllWallsText{213000089};
constexpr int kTutorialEvent = 10049;
constexpr int kPaidRepairEvent = 10114;
constexpr Vec3 kAboveButton{0, 0.2f, 0};

// Zero stands for a kind that the codex has not granted; OnShow reads it as undiscovered.
int GrantedLevel(int type) {
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(type);
  return granted ? granted->level : 0;
}

/// A building that the codex grants comes back at the level of its kind.
int LevelAfterRepair(const MapObjectGameData& ruin) {
  if (!ruin.IsExistMappingForDefence()) return 1;
  const int type = ruin.basicTableData->objectType;
  int level = GrantedLevel(type);
  // A standing building of the kind overrides the granted level, and the last one in the list
  // wins. With level 3 granted and one standing at 5, the result is 5; with nothing granted and
  // none standing, the 0 is raised to 1 below.
  for (const Loan<MapObject>& building : MapMgr::fightDefMapLoad->GetMapObjectListByObjectType(type)) {
    if (!building->Data()->IsRuins()) level = building->Data()->basicTableData->level;
  }
  return std::max(level, 1);
}

void ShowObject(int id, const Handle<Label>& name, Image& icon) {
  TextExpansion::SetText(name, TableDataMgr::GetSingleMapObjectTableData(id)->name);
  icon.SetSprite(SpriteAtlasUtil::GetObjectIcon(id));
}

void Explain(int id, const Button& button) {
  PoolMgr_MessageDialogueWindow.GetDialogueWindow(
      button.GetNode().Position() + kAboveButton, 1,
      L10Mgr::GetText(TableDataMgr::GetSingleMapObjectTableData(id)->describe));
}

}  // namespace

void RepairRuinUICtrl::OnCreate() {
  helpButton1->onClick.Add(this, &RepairRuinUICtrl::OnHelpButton1Click);
  helpButton2->onClick.Add(this, &RepairRuinUICtrl::OnHelpButton2Click);
  freeButton->onClick.Add(this, &RepairRuinUICtrl::OnFreeButtonClick);
  repairButton->OnPaid(this, [this](int diamonds) {
    GameAnalysisMgr::GameAnalysisMethod(kPaidRepairEvent, Format("{0}_{1}", ruinId_, Hud::PlayerLevel()));
    Repair(diamonds);
  });
}

void RepairRuinUICtrl::OnShow(Loan<MapObject> ruin) {
  // Opening the window completes the tutorial's tap on the ruin, so the guide moves on to the free
  // button here.
  if (Buildings::IsAtRepairStep(Buildings::kTapRuinStep)) {
    Hud::ReportWithLevel(kTutorialEvent);
    NoviceGuideSystem::HideTheGuide(Buildings::kTapRuinStep);
    NoviceGuideSystem::UnlockTheGuide(Buildings::kTapRepairStep);
    NoviceGuideMgr::RepairTowerForClickRepairRuinUI(freeButton);
  }
  // The reference below points into the held object, so the ruin is stored first, and the
  // parameter must not be read after the move.
  mapObject_ = std::move(ruin);
  const MapObjectGameData& data = *mapObject_->Data();
  const int type = data.basicTableData->objectType;
  ruinId_ = data.Id();
  ShowObject(ruinId_, nameText1, *iconImage1);
  ShowObject(ObjectIdOf(type, LevelAfterRepair(data)), nameText2, *iconImage2);
  TextExpansion::SetText(freeButtonText, type == ObjectKind::WALL_TYPE ? kRepairAllWallsText : kRepairText);

  // A kind without a codex mapping has no granted level either, so the mapping is checked too;
  // otherwise such a ruin could not be repaired here.
  const bool undiscovered = MuseumModel::ExistMapping(type) && GrantedLevel(type) == 0;
  const Article cost = Buildings::RepairCost(data);
  waingText->SetActive(undiscovered);
  // Exactly one of the hint and the two buttons is visible: for a discovered kind, a count of 0
  // shows the free button and a count of 5 the paid one.
  freeButton->SetActive(!undiscovered && cost.count < 1);
  repairButton->SetActive(!undiscovered && cost.count > 0);
  repairButton->InitData(cost.id, cost.count, true);
  if (undiscovered)
    waingText->SetText(
        Buildings::TextWithLink(kDiscoverFirstText, MuseumModel::MappingDict().at(type).mappingIdList.at(0)));
}

void RepairRuinUICtrl::OnHelpButton1Click() { Explain(ruinId_, *helpButton1); }

/// The building that the ruin becomes is the next row.
void RepairRuinUICtrl::OnHelpButton2Click() { Explain(ruinId_ + 1, *helpButton2); }

void RepairRuinUICtrl::OnFreeButtonClick() {
  // Walls are repaired all together, so they bypass Repair, which handles only the held ruin.
  if (KindOfObject(ruinId_) != ObjectKind::WALL_TYPE) return Repair(0);
  if (!MapMgr::ruinsServerRepairing) MapMgr::RepairRuinsAllWall();
  Hide();
}

void RepairRuinUICtrl::Repair(int diamonds) {
  if (mapObject_ && !MapMgr::ruinsServerRepairing) MapMgr::RepairRuins(mapObject_, diamonds, true);
  Hide();
}

void RepairRuinUICtrl::OnCloseButtonClick() {
  if (!Buildings::IsAtRepairStep(Buildings::kTapRepairStep)) Close();
}
