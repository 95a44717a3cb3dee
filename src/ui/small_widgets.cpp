/*
 * Holds three independent widgets: a map that is dragged and zoomed with the mouse, a label that
 * counts down, and a button that locks itself after a click. Each does its work in OnUpdate, the
 * button only while it waits to unlock.
 */
#include "ui/small_widgets.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "platform/device.h"

REGISTER_COMPONENT(Empty4Raycast)
REGISTER_COMPONENT(UIMapMoveUtile)
REGISTER_COMPONENT(TimerBar)
REGISTER_COMPONENT(SButton)

void UIMapMoveUtile::OnUpdate() {
  constexpr float kZoomStep = 0.05f;
  constexpr float kLeastScale = 0.3f;
  constexpr float kMostScale = 10;
  const SafeAreaInsets& insets = Device::Facts().safeArea;
  const Rect area{Vec2(0), Screen::Size() - Vec2(insets.left + insets.right, insets.top + insets.bottom)};
  const Vec2 pointer = Input::PointerPosition();
  if (!area.Contains(pointer)) return;

  const float scale = mapRectTrans->GetNode().LocalScale().x;
  if (Input::Wheel() < 0 && scale > kLeastScale) Zoom(-kZoomStep);
  if (Input::Wheel() > 0 && scale < kMostScale) Zoom(kZoomStep);

  // The press only records where the drag starts. Each later frame moves the map by the pointer's
  // change since the last one, and the exchange stores the new position in the same step.
  if (Input::GetMouseButtonDown()) lastPos_ = pointer;
  if (Input::GetMouseButton() && pointer != lastPos_) {
    isMove_ = true;
    const Vec2 wanted = mapRectTrans->AnchoredPosition() + pointer - std::exchange(lastPos_, pointer);
    // The offsizes are lower limits and must not be above 0: with -500 the map's x stays between
    // -500 and 0.
    mapRectTrans->SetAnchoredPosition({Clamp(wanted.x, offsizeX, 0.f), Clamp(wanted.y, offsizeY, 0.f)});
  }
  if (Input::GetMouseButtonUp()) isMove_ = false;
}

void UIMapMoveUtile::Zoom(float step) {
  Node& picture = mapRectTrans->GetNode();
  picture.SetLocalScale(picture.LocalScale() + Vec3(step, step, 0));
  // The drag limits grow with the scale: a defOffsizeX of -1000 and a step of 0.05 move the limit
  // by -50. The position itself is only limited at the next drag.
  offsizeX += defOffsizeX * step;
  offsizeY += defOffsizeY * step;
}

void TimerBar::OnAwake() { timeCountText->SetText(ComUtil::NullText); }

void TimerBar::OnUpdate() {
  // Without a timer the label keeps its present text, at first the one from OnAwake.
  if (timer_) timeCountText->SetText(ComUtil::GetTimeStr2(TimerMgr::GetRemainTimeToSecond(*timer_)));
}

void SButton::ReadAttributes(Attributes& attributes) {
  Button::ReadAttributes(attributes);
  attributes.Read("resetType", resetType, {"Manually", "Auto"});
  attributes.Read("autoResetTime", autoResetTime);
}

void SButton::OnPointerClick(const PointerEvent& event) {
  // An unusable button returns before the exchange and so stays clickable. The lock is set before
  // any handler runs, so a second click during the first is dropped.
  if (!IsUsable() || !std::exchange(clickable_, false)) return;
  OnClickableChanged.Raise(*this);
  Button::OnPointerClick(event);
}

void SButton::ResetClickable() {
  clickable_ = true;
  // Cleared so that the next lock waits its full time, also after a manual reset.
  autoResetTimer_ = 0;
  OnClickableChanged.Raise(*this);
}

void SButton::OnUpdate() {
  if (resetType != ResetType::Auto || clickable_) return;
  // Unscaled time lets the button unlock even while the game's time is slowed or stopped.
  autoResetTimer_ += Time::UnscaledDelta();
  if (autoResetTimer_ >= autoResetTime) ResetClickable();
}
