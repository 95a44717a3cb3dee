/*
 * Connects the two offer windows to the shared video model. The base class wires the watch button
 * in OnCreate and fills the reward cells, while OnShow of each window reads its own reward list
 * from the model when it opens. Nothing is cached here, so a window shows the counts of that
 * moment.
 */
#include "game/account/ads/ads_offer_window.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "game/account/ads/ads_balloon_ui_ctrl.h"
#include "game/account/ads/ads_box_ui_ctrl.h"
#include "game/account/ads/adversting_model.h"
#include "game/hud/object_box.h"
#include "ui/sprite_atlas_util.h"

namespace {

constexpr std::string_view kNextStagePlate = "dialog_bg_sub10";
constexpr std::string_view kStagePlate = "dialog_bg_sub11";

}  // namespace

REGISTER_COMPONENT(AdsBalloonUICtrl)
REGISTER_COMPONENT(AdsBoxUICtrl)

void AdsOfferWindow::OnCreate() {
  // Kind() is asked at the tap, so this one handler serves both subclasses.
  watchButton->onClick.Add(this, [this] { AdverstingModel::PlayAds(Kind()); });
}

int AdsOfferWindow::ShowRewards(const std::vector<Article>& rewards) {
  for (size_t i = 0; i < rewardCells.size(); ++i) {
    rewardCells[i]->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    rewardCells[i]->GetComponentInChildren<ObjectBox>()->RefreshWithCount(rewards[i], true, true, /*showAvatar=*/true);
  }
  // Capped by the cells: five rewards in three cells give 3, so a caller can index rewardCells
  // with it.
  return static_cast<int>(std::min(rewards.size(), rewardCells.size()));
}

void AdsBalloonUICtrl::OnShow(Loan<MapObject>) { ShowRewards(AdverstingModel::Balloon().rewardList); }

void AdsBoxUICtrl::OnShow(Loan<MapObject>) {
  const int watched = AdverstingModel::Box().currentCount;
  const int stages = ShowRewards(AdverstingModel::Box().rewardList);
  // With watched = 2, cells 0 and 1 are masked, cell 2 gets the plate of the next stage, and later
  // ones stay plain.
  for (int i = 0; i < stages; ++i) {
    const Ref<Sprite> plate = SpriteAtlasUtil::LoadSprite(i == watched ? kNextStagePlate : kStagePlate);
    rewardCells[i]->GetComponent<Image>()->SetSprite(plate);
    stageMasks[i]->SetSprite(plate);
    stageMasks[i]->SetActive(i < watched);
  }
}
