/*
 * Runs the land-painting screen from entry to exit. Showing it readies the map's terrain edit and
 * plays the title and the side groups in; closing, or confirming a save, goes through one exit
 * routine that plays them out before the map leaves the edit. The only difference between the two
 * ways out is the flag that tells the map whether to keep the painted land.
 */
#include "game/defence/editor_terrain_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "game/account/purchase/month_card_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/widgets/base_camp_animation_tip.h"
#include "game/map/land/terrain_editing.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacking_ui_ctrl.h"
#include "game/shop/shop_ui_ctrl.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(EditorTerrainUICtrl)

namespace {

constexpr TextId kSaveQuestion{202000015};
constexpr int kQuotedWater = 1000;
constexpr float kTitleFadeSeconds = 0.5f;

}  // namespace

void EditorTerrainUICtrl::OnCreate() {
  closeButton->onClick.Add(this, &EditorTerrainUICtrl::OnCloseButtonClick);
  saveButton->onClick.Add(this, &EditorTerrainUICtrl::OnSaveButtonClick);
  confirmCloseButton->onClick.Add(this, &EditorTerrainUICtrl::OnConfirmCloseButtonClick);
  confirmButton->onClick.Add(this, &EditorTerrainUICtrl::OnConfirmButtonClick);
  buyMonsthCardButton->onClick.Add(this, &EditorTerrainUICtrl::OnBuyMonsthCardButtonClick);
  // Inactive children are included, so a group that is hidden at creation still takes part in the
  // enter and leave animations.
  animatiomList_ = GetNode().GetComponentsInChildren<BaseCampAnimationTip>(Inactive::Include);
  TextExpansion::SetText(itemDesText1, kSaveQuestion, "", kQuotedWater);
}

void EditorTerrainUICtrl::OnShow() {
  MapMgr::ReadyEditTerrain();
  titleImage->SetAlpha(0);
  Tweens::Fade(titleImage, 1, kTitleFadeSeconds);
  for (const auto& group : animatiomList_) group->PlayEnterAnimation();
  leaving_ = false;
  // Decides only what the panel shows. OnConfirmButtonClick asks again at the press, so a card
  // gained in the meantime counts without showing the screen again.
  const bool needsCard = !MonthCardModel::HasSuperCard();
  itemDesText2->SetActive(needsCard);
  buyMonsthCardButton->SetActive(needsCard);
}

void EditorTerrainUICtrl::OnHide() {
  TransformExpansion::HideUIAnimation(confirmPanel);
  if (BattleModel::BeAttacking()) UIMgr::ShowUI<BeAttackingUICtrl>();
}

void EditorTerrainUICtrl::OnCloseButtonClick() { ExitTerrainEditor(false); }

void EditorTerrainUICtrl::OnSaveButtonClick() {
  TransformExpansion::PlayUIAnimation(confirmPanel, UIAnimationEnum::Appear);
}

void EditorTerrainUICtrl::OnConfirmCloseButtonClick() {
  TransformExpansion::PlayUIAnimation(confirmPanel, UIAnimationEnum::Hide);
}

void EditorTerrainUICtrl::OnConfirmButtonClick() {
  // Without the card the press does nothing and the panel stays open.
  if (MonthCardModel::HasSuperCard()) ExitTerrainEditor(true);
}

void EditorTerrainUICtrl::OnBuyMonsthCardButtonClick() { UIMgr::ShowUI<ShopUICtrl>(ShopType::GiftPackCardStore); }

void EditorTerrainUICtrl::ExitTerrainEditor(bool saveData) {
  // The flag stays set until the next OnShow clears it.
  if (std::exchange(leaving_, true)) return;
  // The fade out starts from full, even if the fade in has not finished.
  titleImage->SetAlpha(1);
  Tweens::Fade(titleImage, 0, kTitleFadeSeconds);
  float delay = 0;
  for (const auto& group : animatiomList_) delay = group->PlayOutAnimation();
  GameMgr::editorTerrain = false;
  AnimMgr::TweenWait(delay, Guarded(this, [this, saveData] {
                       Hide();
                       UIMgr::ShowUI<BaseCampUICtrl>();
                       MapMgr::ExitTerrainEditor(saveData);
                     }));
}
