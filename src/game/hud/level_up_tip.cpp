/*
 * Plays the level-up show on a pooled view: a star flies from the experience bar to where the
 * light stands, and the old level rolls over into the new one. Init resets the view, writes the
 * old number and starts the main sequence. Partway through, that sequence calls ChangeNumber,
 * which starts a second tween for the digits, and later it starts a third that turns the light.
 * Clear stops all three, because they work on this view and it is used again.
 */
#include "game/hud/level_up_tip.h"

#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/common/hud_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(LevelUpTip)

namespace {

// New digits rise from 50 below their place while old ones leave to 50 above it.
constexpr float kRollDistance = 50;
/// How far the title hangs under the star's landing, close enough to stay above a popup's buttons at the middle.
constexpr float kTitleBelow = 100;

void Stand(Label& digit, float height, float alpha) {
  digit.SetAlpha(alpha);
  digit.GetRect().SetAnchoredPosition({0, height});
}

/// Writes the digits of a level into the places from the right, and shows the holders of those places alone.
void Display(int level, const std::array<Handle<Node>, 3>& holders, const std::array<Handle<Label>, 3>& texts) {
  // For level 42 the digits are {4, 2}: the hundreds place is hidden and blank, the tens place
  // takes digits[0] and the ones place digits[1].
  const std::vector<int> digits = LevelUpTip::ClassificationDigit(level);
  for (std::size_t place = 0; place < holders.size(); ++place) {
    const std::size_t fromRight = holders.size() - 1 - place;
    const bool shown = fromRight < digits.size();
    holders[place]->SetActive(shown);
    texts[place]->SetText(shown ? std::to_string(digits[digits.size() - 1 - fromRight]) : "");
  }
}

}  // namespace

// Gives one to three entries, to match the three places: 7 gives {7} and 305 gives {3, 0, 5}. From
// 1000 up the first entry holds all the hundreds, so 1234 gives {12, 3, 4}.
std::vector<int> LevelUpTip::ClassificationDigit(int level) {
  if (level > 99) return {level / 100, level % 100 / 10, level % 10};
  if (level > 9) return {level / 10, level % 10};
  return {level};
}

// Prepare must come before DisplayOldLevel: it hides the new digits' holders, which FitPlaces
// would otherwise count when it sizes the row for the old number.
void LevelUpTip::Init(int oldLevel, int nowLevel, Action callback1, Action callback2) {
  oldLevel_ = oldLevel;
  nowLevel_ = nowLevel;
  Prepare();
  DisplayOldLevel();
  PlayLevelUpAnimation(std::move(callback1), std::move(callback2));
}

void LevelUpTip::Clear() {
  sequence_.Kill();
  roll_.Kill();
  turn_.Kill();
}

// The order is hundreds, tens, ones, as in NewDigits. FitPlaces and ChangeNumber pair the two sets
// by index, so both must keep it.
LevelUpTip::Digits LevelUpTip::OldDigits() const {
  return {{oldHundredsDigit, oldTenDigit, oldSingleDigit}, {oldHundredsDigitText, oldTenDigitText, oldSingleDigitText}};
}

LevelUpTip::Digits LevelUpTip::NewDigits() const {
  return {{newHundredsDigit, newTenDigit, newSingleDigit}, {newHundredsDigitText, newTenDigitText, newSingleDigitText}};
}

// Undoes what the last show left behind: a group faded to 0, old digits moved up and new digits
// standing in their places.
void LevelUpTip::Prepare() {
  group->SetAlpha(1);
  levelUpTipText->SetAlpha(0);
  backgroundLight->SetAlpha(0);

  Node& star = expStarImage->GetNode();
  star.SetLocalScale(coefficient);
  // The bar of the map in view: the defence map's display keeps its own, and the camp's may not have been made yet.
  if (const auto bar = ComUtil::ExpBar()) star.SetPosition(bar->tipButton->GetNode().Position());

  for (const Handle<Label>& digit : OldDigits().texts) Stand(*digit, 0, 1);
  for (const Handle<Label>& digit : NewDigits().texts) Stand(*digit, -kRollDistance, 0);
  for (const Handle<Node>& holder : NewDigits().holders) holder->SetActive(false);
}

void LevelUpTip::DisplayOldLevel() {
  const Digits digits = OldDigits();
  Display(oldLevel_, digits.holders, digits.texts);
  FitPlaces();
}

void LevelUpTip::DisplayNewLevel() {
  const Digits digits = NewDigits();
  Display(nowLevel_, digits.holders, digits.texts);
  FitPlaces();
}

// Switches the parent of a place, not its holders. When 9 becomes 10, the tens place opens for the
// new 1 although the old number has no digit there.
void LevelUpTip::FitPlaces() {
  const Digits before = OldDigits();
  const Digits after = NewDigits();
  for (std::size_t place = 0; place < before.holders.size(); ++place) {
    before.holders[place]->Parent()->SetActive(before.holders[place]->ActiveSelf() ||
                                               after.holders[place]->ActiveSelf());
  }
}

void LevelUpTip::PlayLevelUpAnimation(Action callback1, Action callback2) {
  constexpr float kFlightSeconds = 0.3f;
  constexpr float kFadeSeconds = 0.5f;
  constexpr float kPauseSeconds = 0.8f;
  constexpr float kTurnSeconds = 3;
  SoundMgr::PlayGameVioce(Sounds::kLevelUpShow);
  Node& star = expStarImage->GetNode();
  // The light marks the landing point. The value is copied into the callback below, which runs
  // after this method has returned.
  const Vec2 landing = backgroundLight->GetRect().AnchoredPosition();
  // One turn takes 3 seconds, but only 0.5 + 0.8 + 0.5 = 1.8 seconds of the sequence are left when
  // it starts, so the light is still turning as it fades out.
  const auto turnLight = [this] {
    turn_.Kill();
    turn_ = Tweens::LocalRotate(backgroundLight->GetNode(), {0, 0, 360}, kTurnSeconds, RotateMode::Add)
                .SetEase(Ease::Linear);
  };
  // Joined steps run beside the step before them. The star lands after 0.6 seconds, the number
  // changes at 0.7, the light and title start to fade in at 1.1, callback1 runs at 2.4 and the
  // show ends at 2.9.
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
                  .AppendCallback(std::move(callback1))
                  .Append(Tweens::Fade(backgroundLight, 0, kFadeSeconds).SetEase(Ease::OutQuint))
                  .Join(Tweens::Fade(group, 0, kFadeSeconds))
                  .SetTarget(this)
                  .OnComplete([this, callback2 = std::move(callback2)] {
                    // Emptied before callback2 runs: if that callback started another show on this
                    // view, clearing afterwards would drop the new sequence.
                    sequence_ = {};
                    callback2();
                  });
}

void LevelUpTip::ChangeNumber() {
  constexpr float kSeconds = 0.2f;
  // The new texts must be written first, as the loop compares them with the old ones.
  DisplayNewLevel();
  const Digits before = OldDigits();
  const Digits after = NewDigits();
  const Sequence roll;
  for (std::size_t place = 0; place < before.texts.size(); ++place) {
    const Handle<Label> old = before.texts[place];
    const Handle<Label> now = after.texts[place];
    // The ones always roll; a higher place only where its digit changes.
    if (place + 1 < before.texts.size() && old->Text() == now->Text()) {
      // An equal digit is swapped in place without moving. From 10 to 20 the tens roll, the ones
      // roll from 0 to 0, and the two blank hundreds come through here.
      Stand(*now, 0, 1);
      Stand(*old, 0, 0);
      continue;
    }
    roll.Join(Tweens::Fade(old, 0, kSeconds))
        .Join(Tweens::AnchoredMoveY(old->GetNode(), kRollDistance, kSeconds))
        .Join(Tweens::Fade(now, 1, kSeconds))
        .Join(Tweens::AnchoredMoveY(now->GetNode(), 0, kSeconds));
  }
  // Kept apart from the main sequence so that Clear can stop it too.
  roll_ = roll;
}
