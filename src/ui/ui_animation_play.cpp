// The tweens of a play, channel by channel.
#include "base/debug.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/render/screen.h"
#include "engine/tween/widget_tweens.h"
#include "sound/sound_mgr.h"
#include "ui/ui_animation.h"

namespace {

struct BounceStep {
  Vec2 scale;
  float seconds;
};
constexpr float kBounceStartScale = 0.4f;
const BounceStep kBounce[] = {
    {{0.98f, 1.18f}, 0.1f}, {{1.04f, 0.93f}, 0.05f}, {{0.97f, 1.05f}, 0.083f}, {{1, 1}, 0.0333f}};

constexpr float kHiddenScale = 0.2f;
constexpr float kFadeOutSeconds = 0.15f;
constexpr float kOffScreenMargin = 100;

}  // namespace

// Starts a tween for each channel in use. The scale or the move is the main one: it alone gets the
// chosen ease and the callbacks, so the play is over when it ends, even if another channel runs
// longer.
void UIAnimation::StartPlay() {
  using enum ChangeEnum;
  SoundMgr::PlayGameVioce(IsShow() ? Sounds::kPanelShow : Sounds::kPanelHide);
  KillTweens();
  if (IsShow()) {
    // An earlier play may have left the panel turned.
    GetNode().SetLocalRotation(Vec3(0));
    if (derType_ == UIAnimationDirEnum::Center) GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0));
  }

  if (derType_ == UIAnimationDirEnum::Center || derType_ == UIAnimationDirEnum::PlayerSet) {
    currentTweener_ = At(Scale).tween = PlayScale();
  } else {
    // Beside a slide the scale runs only if it was set for this play; the flag is used up here, as
    // is that of the rotation below.
    if (std::exchange(At(Scale).on, false)) At(Scale).tween = PlayScale();
    currentTweener_ = At(Move).tween = PlayMove();
  }
  animationType_ == UIAnimationType::AnimationCurve ? currentTweener_.SetEase(useCurve_)
                                                    : currentTweener_.SetEase(useEase_);
  currentTweener_.SetUnscaled(affectTimeScale_)
      .OnStart(Guarded(this,
                       [this] {
                         // A copy, because the callback may arm another play and so clear
                         // `Event_Start`.
                         if (const Action callback = Event_Start) callback();
                       }))
      .OnComplete(Guarded(this, [this] { FinishPlay(); }));

  if (std::exchange(At(Rotation).on, false)) At(Rotation).tween = PlayRotation();
  if (At(Alpha).on) At(Alpha).tween = PlayAlpha().SetUnscaled(affectTimeScale_);
  if (At(MaskAlpha).on) At(MaskAlpha).tween = PlayMask().SetUnscaled(affectTimeScale_);
}

void UIAnimation::FinishPlay() {
  if (const Action callback = Event_Over) Debug::Contain(callback);
  // Going on would, after a hide whose callback arms a show, deactivate the panel that is about to
  // appear.
  if (wait_) return;  // the callback has armed another play
  if (IsShow()) {
    GetNode().SetLocalScale(1);
    Group()->SetAlpha(1);
  } else {
    SetActive(false);
  }
}

Tween UIAnimation::PlayScale() {
  const std::optional<AnimationData> data = TakeData(ChangeEnum::Scale);
  if (!IsShow()) {
    // On a hide, a start value of 1 means that the panel keeps its size; otherwise it shrinks to
    // 0.2. The end value is not read. The tween is made in both cases, since a centred play ends
    // with it.
    const bool keepsSize = data && data->startValue == 1;
    return Tweens::Scale(GetNode(), keepsSize ? 1 : kHiddenScale, data ? data->animationTime : animationTime_);
  }
  if (!data) return PlayBounce();
  GetNode().SetLocalScale(data->startValue);
  return Tweens::Scale(GetNode(), data->overValue, data->animationTime);
}

Tween UIAnimation::PlayBounce() {
  GetNode().SetLocalScale(kBounceStartScale);
  const Sequence bounce;
  for (const auto& [scale, seconds] : kBounce) bounce.Append(Tweens::Scale(GetNode(), Vec3(scale, 1), seconds));
  return bounce.SetUnscaled(affectTimeScale_);
}

Tween UIAnimation::PlayMove() {
  using enum UIAnimationDirEnum;
  // Without values both ends are 0, which a hide takes below as the way off the screen.
  const AnimationData data = TakeData(ChangeEnum::Move).value_or(AnimationData{.overValue = 0});
  const Vec2 outwards = derType_ == Up     ? Vec2(0, 1)
                        : derType_ == Down ? Vec2(0, -1)
                        : derType_ == Left ? Vec2(-1, 0)
                                           : Vec2(1, 0);
  // Without the sign, values mean the same for opposite directions: a start of -500 lies to the
  // left for both `Left` and `Right`.
  const Vec2 axis = glm::abs(outwards);
  GetNode().SetLocalScale(1);
  GetComponent<RectTransform>()->SetAnchoredPosition(axis * data.startValue);
  const bool leavesScreen = !IsShow() && data.overValue == 0;
  // On a screen of 1920 x 1080, a hide to the left ends at (-2020, 0).
  const Vec2 end = leavesScreen ? outwards * (Screen::Size() + kOffScreenMargin) : axis * data.overValue;
  return Tweens::AnchoredMove(GetNode(), end, animationTime_);
}

Tween UIAnimation::PlayRotation() {
  const std::optional<AnimationData> data = TakeData(ChangeEnum::Rotation);
  if (!data) return {};
  if (IsShow()) {
    GetNode().SetLocalRotation({0, 0, data->startValue});
  } else {
    Debug::Log(Format("{0} + {1}", data->startValue, data->overValue));
  }
  // A hide turns from whatever angle the panel has; its start value is only logged.
  return Tweens::LocalRotate(GetNode(), {0, 0, data->overValue}, data->animationTime);
}

Tween UIAnimation::PlayAlpha() {
  const AnimationData data = TakeData(ChangeEnum::Alpha).value_or(AnimationData{animationTime_, 0, IsShow() ? 1.f : 0});
  if (IsShow()) Group()->SetAlpha(data.startValue);
  // A hide fades from the present alpha and takes 0.15 seconds, even where the channel was given a
  // time.
  return Tweens::Fade(Group(), data.overValue, IsShow() ? data.animationTime : kFadeOutSeconds);
}

Tween UIAnimation::PlayMask() {
  const AnimationData data =
      TakeData(ChangeEnum::MaskAlpha).value_or(AnimationData{animationTime_, 0, IsShow() ? INIT_MASK_MAX_ALPHA : 0});
  // Comes before the return, so that a play without a mask also switches off one left by an
  // earlier play.
  mask_->SetActive(hasMask_);
  if (!hasMask_) return {};
  // The window may have changed since the mask was last fitted. An image given by the layout keeps
  // its size.
  if (ownMask_) FitMask();
  mask_->SetSprite(maskSprite_);
  const Tween fade = Tweens::Tint(mask_, maskColor_.WithAlpha(data.overValue), data.animationTime);
  // On a hide the mask stays active until its fade is over.
  if (!IsShow()) fade.OnComplete([mask = mask_] { mask->SetActive(false); });
  return fade;
}
