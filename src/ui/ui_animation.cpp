// Arming a play, and its settings.
#include "ui/ui_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "ui/event_trigger_listener.h"

namespace {

// In seconds. Even a play without a delay waits this long, which leaves time for the chained
// settings.
constexpr float kLeastDelay = 0.01f;
constexpr float kWaitingScale = 0.1f;
constexpr float kLastReportedProgress = 0.99f;
constexpr Color kMaskColor = Color::FromBytes(25, 32, 43).WithAlpha(0);
/// The side of the mask that the animation makes, where it covers the screen.
constexpr float kMaskSize = 2000;

}  // namespace

UIAnimation& UIAnimation::PlayAnimation(UIAnimationEnum state, UIAnimationDirEnum direction) {
  Arm(state, INIT_ANIMATION_TIME, direction, true);
  return *this;
}

UIAnimation& UIAnimation::PlayAnimation(UIAnimationEnum state, float duration, UIAnimationDirEnum direction,
                                        bool hasMask) {
  duration == 0 ? SetActive(false) : Arm(state, duration, direction, hasMask);
  if (mask_) mask_->SetActive(false);
  return *this;
}

// Records the play and starts the wait; `OnUpdate` calls `StartPlay` when that has run out. What
// is set here for a show, such as the mask's colour and alpha range, is a default that setters
// chained behind may replace.
void UIAnimation::Arm(UIAnimationEnum state, float duration, UIAnimationDirEnum direction, bool hasMask) {
  SetHasMask(hasMask);
  animationTime_ = duration;
  if (direction != UIAnimationDirEnum::Center) GetNode().SetLocalScale(1);
  derType_ = direction;
  // Returns before the callbacks are dropped and the tweens killed, so the hide under way goes on.
  // A callback chained behind the ignored call still replaces the earlier one.
  if (state == UIAnimationEnum::Hide && !IsShow()) return;

  currentState_ = state;
  wait_ = kLeastDelay;
  if (IsShow()) {
    animationType_ = UIAnimationType::TweeningEase;
    SetActive(true);
    // Until the play begins the panel is active but tiny and fully transparent, so it does not
    // flash up at its full size.
    GetNode().SetLocalScale(kWaitingScale);
    Group()->SetAlpha(0);
    maskColor_ = kMaskColor;
    SetMaskAlphaIntervalValue(0, INIT_MASK_MAX_ALPHA);
  } else {
    // `PlayMask` then switches the mask off without a fade, unless a mask setter chained behind
    // this hide asks for it again.
    hasMask_ = false;
  }
  KillTweens();
  Event_Start = Event_Over = nullptr;
  Event_Update = nullptr;
}

void UIAnimation::Hide() {
  // Makes a later armed hide count as a repeat, which `Arm` ignores.
  currentState_ = UIAnimationEnum::Hide;
  SetActive(false);
  if (mask_) mask_->SetActive(false);
}

void UIAnimation::KillTweens() {
  for (const Channel& channel : channels_) channel.tween.Kill();
}

void UIAnimation::OnUpdate() {
  // Counts in real time, so a play begins even while the game's time stands still. The wait is
  // cleared before the start because `FinishPlay` takes a set wait as the sign of a newly armed
  // play.
  if (wait_ && (*wait_ -= Time::UnscaledDelta()) <= 0) {
    wait_.reset();
    StartPlay();
  }
  if (!currentTweener_ || !Event_Update) return;
  const float progress = currentTweener_.Elapsed() / currentTweener_.Duration();
  // Calls a copy, since the callback may arm another play, which clears `Event_Update` while it
  // runs. At 0.1 of 0.25 seconds it reports 0.4.
  if (const auto report = Event_Update; progress < kLastReportedProgress) report(progress);
}

Handle<CanvasGroup> UIAnimation::Group() const { return GetNode().GetOrAddComponent<CanvasGroup>(); }

UIAnimation& UIAnimation::OnUIStart(Action callback) {
  Event_Start = std::move(callback);
  return *this;
}

UIAnimation& UIAnimation::OnUIUpdate(std::function<void(float)> callback) {
  Event_Update = std::move(callback);
  return *this;
}

UIAnimation& UIAnimation::OnUIComplete(Action callback) {
  Event_Over = std::move(callback);
  return *this;
}

UIAnimation& UIAnimation::SetUIDelay(float seconds) {
  // Counts only between arming and the start; later calls change nothing. A delay of 0 becomes
  // 0.01.
  if (wait_) wait_ = std::max(seconds, kLeastDelay);
  return *this;
}

UIAnimation& UIAnimation::SetCurrencyTime(float seconds) {
  // Times a slide, and is the fallback for other channels without values of their own. The bounce
  // of a plain show has fixed times.
  animationTime_ = seconds;
  return *this;
}

UIAnimation& UIAnimation::SetUIEase(Ease ease) {
  animationType_ = UIAnimationType::TweeningEase;
  useEase_ = ease;
  return *this;
}

UIAnimation& UIAnimation::SetUIEase(Curve curve) {
  animationType_ = UIAnimationType::AnimationCurve;
  useCurve_ = std::move(curve);
  return *this;
}

UIAnimation& UIAnimation::SetAffectByTimeScale(bool affected) {
  // Stored the other way round: the field is what `SetUnscaled` gets.
  affectTimeScale_ = !affected;
  return *this;
}

void UIAnimation::SetHasMask(bool hasMask) {
  hasMask_ = hasMask;
  // Clearing the flag leaves an existing image as it is, until `PlayMask` or a caller switches it
  // off.
  if (hasMask && !mask_) CreateMask();
}

void UIAnimation::UseMask(const Handle<Image>& mask) {
  mask_ = mask;
  mask_->SetActive(false);
}

/// A square of 2000 about the panel's place, as a rule; grown about the same centre where it would leave an edge of the
/// screen uncovered, as a window far wider than high does (8192 x 270 is a canvas of about 22800 x 750).
void UIAnimation::FitMask() {
  Handle<Canvas> screen;
  // Climbs to the outermost canvas, whose rectangle stands for the window. Each search starts from
  // the parent of the canvas just found, so as not to find it again.
  for (Handle<Canvas> canvas = GetNode().GetComponentInParent<Canvas>(); canvas;) {
    screen = canvas;
    const Handle<Node> above = canvas->GetNode().Parent();
    canvas = above ? above->GetComponentInParent<Canvas>() : nullptr;
  }
  RectTransform& rect = mask_->GetRect();
  // Back to the standard size first: a mask grown for an earlier window can shrink again, and the
  // square measured below is known to be 2000 local units wide.
  rect.SetSize(Vec2(kMaskSize));
  if (!screen) return;
  const Rect window = screen->GetRect().WorldRect();
  const Rect square = rect.WorldRect();
  const Vec2 reach = glm::max(glm::abs(window.min - square.Center()), glm::abs(window.max - square.Center()));
  // Twice the longest way from the mask's centre to a window edge, turned from world into local
  // units. If the square measures 2000 and the window is 3000 wide, a centred mask needs 3000, one
  // that sits 200 aside 3400.
  const float side = 2 * std::max(reach.x, reach.y) * kMaskSize / square.Width();
  if (side > kMaskSize) rect.SetSize(Vec2(std::ceil(side)));
}

void UIAnimation::CreateMask() {
  // A sibling of the panel rather than a child, so the panel's scale, rotation and fade do not
  // touch it.
  const Handle<Node> node = Node::Create("Mask", GetNode().Parent());
  node->SetSiblingIndex(GetNode().SiblingIndex());
  UseMask(node->AddComponent<Image>());
  mask_->SetSolid(true);
  mask_->SetKeepAspect(false);
  mask_->SetColor(Colors::kClear);
  mask_->GetRect().SetAnchors(Vec2(0.5f), Vec2(0.5f));
  ownMask_ = true;
  FitMask();
  mask_->GetRect().SetAnchoredPosition(Vec2(0));
  EventTriggerListener::Get(*node)->onClick.Add(this, [this] {
    // Looked up at the click, so a callback set after the mask was made counts too.
    if (const Action callback = Event_MaskDown) callback();
  });
}

UIAnimation& UIAnimation::SetMaskEnable(bool enable) {
  At(ChangeEnum::MaskAlpha).on = enable;
  SetHasMask(enable);
  if (!enable && mask_) mask_->SetActive(false);
  return *this;
}

UIAnimation& UIAnimation::SetMaskClickCallBack(Action callback) {
  SetHasMask(true);
  Event_MaskDown = std::move(callback);
  return *this;
}

UIAnimation& UIAnimation::SetMaskSprite(Ref<Sprite> sprite) {
  SetHasMask(true);
  maskSprite_ = std::move(sprite);
  return *this;
}

UIAnimation& UIAnimation::SetMaskColor(Color color) {
  SetHasMask(true);
  maskColor_ = color;
  return *this;
}

UIAnimation& UIAnimation::SetMaskAlphaIntervalValue(float start, float end) {
  SetHasMask(true);
  AnimationData& data = GetData(ChangeEnum::MaskAlpha);
  data.startValue = start;
  data.overValue = end;
  return *this;
}

UIAnimation& UIAnimation::SetMaskAnimationTime(float seconds) {
  SetHasMask(true);
  GetData(ChangeEnum::MaskAlpha).animationTime = seconds;
  return *this;
}

UIAnimation::AnimationData& UIAnimation::GetData(ChangeEnum channel) {
  // The caller gets the stored values themselves: fields it leaves alone keep what an earlier play
  // had.
  At(channel).armed = true;
  return At(channel).data;
}

std::optional<UIAnimation::AnimationData> UIAnimation::TakeData(ChangeEnum channel) {
  // Disarms the channel, so the next play falls back to its defaults. The values stay stored for
  // `SetInterval` and `SetTime`.
  return std::exchange(At(channel).armed, false) ? std::optional(At(channel).data) : std::nullopt;
}

UIAnimation& UIAnimation::SetAnimationAttribute(ChangeEnum channel, float start, float end, float duration) {
  At(channel).on = true;
  // The duration comes first in `AnimationData`, unlike in the parameters.
  GetData(channel) = {duration, start, end};
  return *this;
}

UIAnimation& UIAnimation::SetInterval(ChangeEnum channel, float start, float end) {
  // Keeps the channel's last time as `SetTime` keeps its interval, so the two can be chained in
  // either order.
  return SetAnimationAttribute(channel, start, end, At(channel).data.animationTime);
}

UIAnimation& UIAnimation::SetTime(ChangeEnum channel, float seconds) {
  return SetAnimationAttribute(channel, At(channel).data.startValue, At(channel).data.overValue, seconds);
}

namespace TransformExpansion {

UIAnimation& GetUIAnimation(Target target, const Handle<Image>& mask) {
  if (auto* known = target.node.FindComponent<UIAnimation>()) return *known;
  UIAnimation& animation = *target.node.AddComponent<UIAnimation>();
  // Must precede `SetHasMask`, which would otherwise make a mask of its own.
  if (mask) animation.UseMask(mask);
  animation.SetHasMask(true);
  return animation;
}

UIAnimation& PlayUIAnimation(Target target, UIAnimationEnum state, UIAnimationDirEnum direction) {
  return GetUIAnimation(target).PlayAnimation(state, direction);
}

UIAnimation& PlayUIAnimation(Target target, UIAnimationEnum state, UIAnimationDirEnum direction, float duration,
                             bool hasMask) {
  return GetUIAnimation(target).PlayAnimation(state, duration, direction, hasMask);
}

void HideUIAnimation(Target target) { GetUIAnimation(target).Hide(); }

}  // namespace TransformExpansion
