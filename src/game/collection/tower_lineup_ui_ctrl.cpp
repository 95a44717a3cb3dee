/*
 * Lets the player try monsters on a tower and then keep or drop the choice. OnShow records the
 * tower, starts from the monster mounted on it and builds the sorted cards. A click on a card goes
 * through Preview, which changes only the stored choice and the look of the tower. OK hands the
 * choice to TowerLineupModel, while close previews the mounted monster again. Both then call
 * Leave, which plays the exit and opens the defensive scene.
 */
#include "game/collection/tower_lineup_ui_ctrl.h"

#include "base/debug.h"
#include "game/creatures/semicircle_menu.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/range_out_line.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(TowerLineupUICtrl)

namespace {

constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.1f;
constexpr float kMaskAlpha = 0.1f;
constexpr float kSlideDistance = 1344;

// Gives 0 for an empty loan, which ShowOnTower takes as no monster.
int IdOf(const Loan<MapObject>& monster) { return monster ? monster->Data()->Id() : 0; }

}  // namespace

void TowerLineupUICtrl::OnCreate() {
  scrollView->OnNewCell<BattleMonster>([this](BattleMonster& card) { CreateScrollViewItemHandle(card); });
  okButton->onClick.Add(this, &TowerLineupUICtrl::OnOkButtonClick);
  closeButton->onClick.Add(this, [this] {
    // Previewing the mounted monster undoes whatever was tried, so closing leaves the tower as it
    // was.
    Preview(TowerLineupModel::MonsterOn(towerMapObject));
    Leave();
  });
}

void TowerLineupUICtrl::OnShow(Loan<MapObject> tower) {
  TransformExpansion::PlayUIAnimation(lineupSubinterface, UIAnimationEnum::Appear, UIAnimationDirEnum::Down,
                                      kShowSeconds, true)
      .SetMaskAlphaIntervalValue(0, kMaskAlpha)
      .SetMoveIntervalValue(kSlideDistance, 0);
  // Leave switches this off, so a panel that is shown again must have it switched back on to take
  // clicks.
  lineupSubinterface->interactable = true;
  towerMapObject = tower;
  // The choice starts equal to the mounted monster, so hiding without a click leaves OnHide
  // nothing to restore.
  currentChoiceSingleMonster = TowerLineupModel::MonsterOn(tower);
  cards_ = TowerLineupModel::GetLineupList(RarityEnum::None, tower);
  // std::greater puts the highest priority first. The scroll view asks for cards by their index in
  // this order.
  std::ranges::sort(cards_, std::greater(), &LineupSingleMonsterData::Priority);
  emptyText->SetActive(cards_.empty());
  FillCards();
}

/// A change of maps may hide the screen in the middle of a preview.
void TowerLineupUICtrl::OnHide() {
  const Loan<MapObject> mounted = TowerLineupModel::MonsterOn(towerMapObject);
  // OK and close have already set the choice to the mounted monster, so this restores only a
  // preview that was cut short.
  if (towerMapObject && currentChoiceSingleMonster != mounted)
    TowerLineupModel::ShowOnTower(*towerMapObject, IdOf(mounted));
}

void TowerLineupUICtrl::FillCards() {
  scrollView->Fill<BattleMonster>(static_cast<int>(cards_.size()),
                                  [this](BattleMonster& card, int index) { RefreshScrollViewItemHandle(card, index); });
}

void TowerLineupUICtrl::CreateScrollViewItemHandle(BattleMonster& card) {
  card.Event_OnLineupMonsterClick.Add(this, &TowerLineupUICtrl::OnLineupMonsterClickHandle);
}

void TowerLineupUICtrl::RefreshScrollViewItemHandle(BattleMonster& card, int index) {
  const Ref<LineupSingleMonsterData>& data = cards_.at(index);
  if (!data->mapObject) return;
  // The tick is worked out afresh from the choice on each fill, so refilling the list after a
  // click is enough to move it.
  data->islineUIUp = data->Id() == IdOf(currentChoiceSingleMonster);
  if (data->islineUIUp) Debug::LogFormat("index:{0} id:{1}", index, data->Id());
  card.SetData(data);
}

void TowerLineupUICtrl::Preview(Loan<MapObject> monster) {
  currentChoiceSingleMonster = monster;
  TowerLineupModel::ShowOnTower(*towerMapObject, IdOf(monster));
  // The old outlines go first. The new range is drawn after ShowOnTower, which has by then changed
  // how far the tower reaches.
  PoolMgr_OutLine.RecycleAllOutline();
  if (monster) PoolMgr_RangeOutline::GetDefenceRangeOutLine(towerMapObject);
}

void TowerLineupUICtrl::OnLineupMonsterClickHandle(BattleMonster& card) {
  // A click on the ticked card clears the choice, and OK then empties the tower.
  Preview(card.Data()->islineUIUp ? nullptr : card.Data()->mapObject);
  FillCards();
}

void TowerLineupUICtrl::OnOkButtonClick() {
  currentChoiceSingleMonster ? TowerLineupModel::LineUpMonsterToTower(currentChoiceSingleMonster, towerMapObject)
                             : TowerLineupModel::NextBattleMonsterToTower(towerMapObject, true);
  // Asks the model again instead of keeping the choice: a monster that stands on another tower is
  // refused, and the tower must then show what it really has.
  Preview(TowerLineupModel::MonsterOn(towerMapObject));
  Leave();
}

void TowerLineupUICtrl::Leave() {
  // Stops further input while the panel slides out, so that OK or close is not pressed twice.
  lineupSubinterface->interactable = false;
  MapMgr::RecycleSemicircleComponent();
  TransformExpansion::PlayUIAnimation(lineupSubinterface, UIAnimationEnum::Hide, UIAnimationDirEnum::Down, kHideSeconds,
                                      true)
      .SetMaskAlphaIntervalValue(kMaskAlpha, 0)
      .OnUIComplete([this] {
        // The screen stays open until the animation ends, and only then gives way to the next one.
        Hide();
        UIMgr::ShowUI<DefensiveSceneUICtrl>();
      });
}
