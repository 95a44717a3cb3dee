#include "game/hud/level_up_tip.h"

#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/activities/novice_benefits_model.h"
#include "game/common/hud_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(LevelUpTip)

namespace {

constexpr float kRollDistance = 50;
/// How far the title hangs under the star's landing, close enough to stay above a popup's buttons at the middle.
constexpr float kTitleBelow = 100;

/// Empty where the number has no such place.
std::string DigitOf(int level, std::size_t place) {
  const std::string digits = std::to_string(level);
  return place < digits.size() ? digits.substr(digits.size() - 1 - place, 1) : "";
}

void Stand(Label& digit, const std::string& text, float height, float alpha) {
  digit.SetText(text);
  digit.SetAlpha(alpha);
  digit.GetRect().SetAnchoredPosition({0, height});
}

}  // namespace

void LevelUpTip::Init(int oldLevel, int nowLevel) {
  oldLevel_ = oldLevel;
  nowLevel_ = nowLevel;
  Prepare();
  PlayLevelUpAnimation();
}

void LevelUpTip::Clear() {
  sequence_.Kill();
  roll_.Kill();
  turn_.Kill();
}

void LevelUpTip::Prepare() {
  group->SetAlpha(1);
  levelUpTipText->SetAlpha(0);
  backgroundLight->SetAlpha(0);

  Node& star = expStarImage->GetNode();
  star.SetLocalScale(coefficient);
  if (const auto bar = ComUtil::expBarInMainUI) star.SetPosition(bar->tipButton->GetNode().Position());

  for (std::size_t place = 0; place < oldDigits.size(); ++place) {
    const std::string digit = DigitOf(oldLevel_, place);
    Stand(*oldDigits[place], digit, 0, 1);
    Stand(*newDigits[place], DigitOf(nowLevel_, place), -kRollDistance, 0);
    oldDigits[place]->GetNode().Parent()->SetActive(!digit.empty());
  }
}

void LevelUpTip::PlayLevelUpAnimation() {
  constexpr float kFlightSeconds = 0.3f;
  constexpr float kFadeSeconds = 0.5f;
  constexpr float kPauseSeconds = 0.8f;
  constexpr float kTurnSeconds = 3;
  SoundMgr::PlayGameVioce(Sounds::kLevelUpShow);
  Node& star = expStarImage->GetNode();
  const Vec2 landing = backgroundLight->GetRect().AnchoredPosition();
  const auto turnLight = [this] {
    turn_.Kill();
    turn_ = Tweens::LocalRotate(backgroundLight->GetNode(), {0, 0, 360}, kTurnSeconds, RotateMode::Add)
                .SetEase(Ease::Linear);
  };
  sequence_ = Sequence()
                  .Append(Tweens::Scale(star, 0.4f, kFlightSeconds))
                  .Append(Tweens::Scale(star, 1.f, kFlightSeconds))
                  .Join(Tweens::AnchoredMoveX(star, landing.x, kFlightSeconds).SetEase(TipFlyMgr::X_Curve()))
                  .Join(Tweens::AnchoredMoveY(star, landing.y, kFlightSeconds).SetEase(TipFlyMgr::Y_Curve()))
                  .Append(Tweens::Scale(star, 1.2f, 0.1f))
                  .AppendCallback([this, landing] {
                    levelUpTipText->GetRect().SetAnchoredPosition({landing.x, landing.y - kTitleBelow});
                    ChangeNumber();
                  })
                  .Append(Tweens::Scale(star, 0.8f, 0.1f))
                  .Append(Tweens::Scale(star, 1.1f, 0.1f))
                  .Append(Tweens::Scale(star, 1.f, 0.2f))
                  .AppendCallback(turnLight)
                  .Append(Tweens::Fade(backgroundLight, 1, kFadeSeconds))
                  .Join(Tweens::Fade(levelUpTipText, 1, kFadeSeconds))
                  .AppendInterval(kPauseSeconds)
                  .AppendCallback([] { NoviceBenefitsModel::RequestActivityData({}); })
                  .Append(Tweens::Fade(backgroundLight, 0, kFadeSeconds).SetEase(Ease::OutQuint))
                  .Join(Tweens::Fade(group, 0, kFadeSeconds))
                  .SetTarget(this)
                  .OnComplete([this] { levelUpTipPool.RecycleOne(this); });
}

void LevelUpTip::ChangeNumber() {
  constexpr float kSeconds = 0.2f;
  const Sequence roll;
  for (std::size_t place = 0; place < oldDigits.size(); ++place) {
    const Handle<Label> before = oldDigits[place];
    const Handle<Label> after = newDigits[place];
    after->GetNode().Parent()->SetActive(!after->Text().empty());
    if (place > 0 && before->Text() == after->Text()) continue;
    roll.Join(Tweens::Fade(before, 0, kSeconds))
        .Join(Tweens::AnchoredMoveY(before->GetNode(), kRollDistance, kSeconds))
        .Join(Tweens::Fade(after, 1, kSeconds))
        .Join(Tweens::AnchoredMoveY(after->GetNode(), 0, kSeconds));
  }
  roll_ = roll;
}
