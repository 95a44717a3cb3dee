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

int IdOf(const Loan<MapObject>& monster) { return monster ? monster->Data()->Id() : 0; }

}  // namespace

void TowerLineupUICtrl::OnCreate() {
  scrollView->OnNewCell<BattleMonster>([this](BattleMonster& card) {
    card.Event_OnLineupMonsterClick.Add(this, &TowerLineupUICtrl::OnLineupMonsterClickHandle);
  });
  okButton->onClick.Add(this, &TowerLineupUICtrl::OnOkButtonClick);
  closeButton->onClick.Add(this, [this] {
    Preview(TowerLineupModel::MonsterOn(tower_));
    Leave();
  });
}

void TowerLineupUICtrl::OnShow(Loan<MapObject> tower) {
  TransformExpansion::PlayUIAnimation(lineupSubinterface, UIAnimationEnum::Appear, UIAnimationDirEnum::Down,
                                      kShowSeconds, true)
      .SetMaskAlphaIntervalValue(0, kMaskAlpha)
      .SetMoveIntervalValue(kSlideDistance, 0);
  lineupSubinterface->interactable = true;
  tower_ = tower;
  choice_ = TowerLineupModel::MonsterOn(tower);
  cards_ = TowerLineupModel::GetLineupList(RarityEnum::None, tower);
  std::ranges::sort(cards_, std::greater(), &LineupSingleMonsterData::Priority);
  emptyText->SetActive(cards_.empty());
  FillCards();
}

/// A change of maps may hide the screen in the middle of a preview.
void TowerLineupUICtrl::OnHide() {
  const Loan<MapObject> mounted = TowerLineupModel::MonsterOn(tower_);
  if (tower_ && choice_ != mounted) TowerLineupModel::ShowOnTower(*tower_, IdOf(mounted));
}

void TowerLineupUICtrl::FillCards() {
  scrollView->Fill<BattleMonster>(cards_, [this](BattleMonster& card, const auto& data, int index) {
    if (!data->mapObject) return;
    data->islineUIUp = data->Id() == IdOf(choice_);
    if (data->islineUIUp) Debug::LogFormat("index:{0} id:{1}", index, data->Id());
    card.SetData(data);
  });
}

void TowerLineupUICtrl::Preview(Loan<MapObject> monster) {
  choice_ = monster;
  TowerLineupModel::ShowOnTower(*tower_, IdOf(monster));
  PoolMgr_OutLine.RecycleAllOutline();
  if (monster) PoolMgr_RangeOutline::GetDefenceRangeOutLine(tower_);
}

void TowerLineupUICtrl::OnLineupMonsterClickHandle(BattleMonster& card) {
  Preview(card.Data()->islineUIUp ? nullptr : card.Data()->mapObject);
  FillCards();
}

void TowerLineupUICtrl::OnOkButtonClick() {
  choice_ ? TowerLineupModel::LineUpMonsterToTower(choice_, tower_)
          : TowerLineupModel::NextBattleMonsterToTower(tower_);
  Preview(TowerLineupModel::MonsterOn(tower_));
  Leave();
}

void TowerLineupUICtrl::Leave() {
  lineupSubinterface->interactable = false;
  MapMgr::RecycleSemicircleComponent();
  TransformExpansion::PlayUIAnimation(lineupSubinterface, UIAnimationEnum::Hide, UIAnimationDirEnum::Down, kHideSeconds,
                                      true)
      .SetMaskAlphaIntervalValue(kMaskAlpha, 0)
      .OnUIComplete([this] {
        Hide();
        UIMgr::ShowUI<DefensiveSceneUICtrl>();
      });
}
