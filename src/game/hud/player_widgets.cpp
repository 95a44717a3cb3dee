/*
 * Fills the level, experience and avatar widgets. The two level views share one wake-up, which
 * subscribes Show to both level and experience changes, so a change of either repaints the whole
 * view from the current player data. The avatar doesn't read that data: its caller passes the
 * level and either a sprite or the address of a picture that arrives later.
 */
#include "game/hud/player_widgets.h"

#include "game/account/player_model.h"
#include "game/common/com_util/item_windows.h"

REGISTER_COMPONENT(LevelAndExpComponent)
REGISTER_COMPONENT(PlayerInfoComponent)
REGISTER_COMPONENT(KDAvatarComponent)

namespace {

/// 0 at the highest level.
int NeededExp() { return PlayerModel::GameData().CurrentLevelTableData()->needExp; }

// The highest level needs 0 experience, so it is shown as a full bar instead of dividing by zero.
// Below it, 50 of 200 gives 0.25.
float ExpShare() {
  return NeededExp() == 0 ? 1 : static_cast<float>(PlayerModel::GameData().Exp()) / static_cast<float>(NeededExp());
}

}  // namespace

void LevelView::OnAwake() {
  PlayerModel::GameData().Event_OnLevelChanged.Add(this, &LevelView::Show);
  PlayerModel::GameData().Event_OnExpChanged.Add(this, &LevelView::Show);
}

void LevelAndExpComponent::Show() {
  levelText->SetText(std::to_string(PlayerModel::GameData().Level()));
  expSliderImage->SetFillAmount(ExpShare());
}

void PlayerInfoComponent::Show() {
  const PlayerGameData& player = PlayerModel::GameData();
  leveltext->SetText(Format("LV.{0}", player.Level()));
  expText->SetText(NeededExp() == 0 ? "" : Format("{0}/{1}", player.Exp(), NeededExp()));
  expSlider->SetValueWithOutAnimation(ExpShare());
}

void KDAvatarComponent::OnAwake() {
  avatarButton->onClick.Add(this, [this] { Event_OnAvatarClick.Raise(); });
}

void KDAvatarComponent::ShowAvatar(const std::string& avatarUrl, int level, bool clickable) {
  // This overload clears currentUrl_, so the new address has to be stored after it, yet before the
  // request, whose answer is compared with it.
  ShowAvatar(Ref<Sprite>(), level, clickable);
  currentUrl_ = avatarUrl;
  // A list cell may show another player by the time the picture arrives.
  const auto arrived = [this](const std::string& url, Ref<Sprite> sprite) {
    if (url == currentUrl_) avatarIcon->SetSprite(std::move(sprite));
  };
  ComUtil::ShowAvatar(*avatarIcon, avatarUrl, Guarded(this, arrived));
}

void KDAvatarComponent::ShowAvatar(Ref<Sprite> sprite, int level, bool clickable) {
  // With the address forgotten, a picture still on its way no longer matches and can't replace
  // this sprite.
  currentUrl_.clear();
  avatarIcon->SetSprite(std::move(sprite));
  avatarButton->SetEnabled(clickable);
  levelText->SetText(std::to_string(level));
}
