#include "game/hud/land/seal_tip.h"

#include <optional>
#include <utility>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/com_util/layers.h"
#include "game/effects/camera_change_icon_scale_mgr.h"
#include "game/hud/clear_of_display.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/map/input/gesture_mgr.h"

void SealTip::OnAwake() {
  constexpr float kTurnSeconds = 3;
  constexpr float kPulseSeconds = 1;
  CameraChangeIconScaleMgr::AddTransform(GetNode());
  Tweens::Rotate(lightTrans, {0, 0, 360}, kTurnSeconds, RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever, LoopType::Incremental);
  Tweens::Scale(unLockStateSceneObject, pulseScale, kPulseSeconds).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void SealTip::PlaceAt(Vec3 position) {
  position.z = ComUtil::GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta::Unlock_SealLock_Tip_Z_DepthDelta);
  GetNode().SetPosition(position);
}

void SealTip::SetCanUnLock(bool canUnLock) {
  canUnLock_ = canUnLock;
  lockStateSceneObject->SetActive(!canUnLock);
  unLockStateSceneObject->SetActive(canUnLock);
}

bool SealTip::IsFingerFree() {
  return GestureMgr::Operation() == FingerMgrOperation::None ||
         GestureMgr::Operation() == FingerMgrOperation::OperationMap;
}

Rect SealTip::DrawnRect() const {
  std::optional<Rect> drawn;
  for (const Handle<Graphic>& graphic : tipCanvas->GetComponentsInChildren<Graphic>()) {
    if (!graphic->GetNode().ActiveInHierarchy() || graphic->GetNode().IsInside(*lightTrans)) continue;
    const Rect box = graphic->GetComponent<RectTransform>()->ScreenRect();
    drawn = drawn ? drawn->Union(box) : box;
  }
  return drawn.value_or(Rect{});
}

const std::vector<Rect>& SealTip::ShownRects() {
  // Each tip of the map's objects asks in each frame, so the seals' tips are measured once a frame.
  static std::vector<Rect> shown;
  static int frame = -1;
  if (std::exchange(frame, Time::FrameCount()) == Time::FrameCount()) return shown;
  shown.clear();
  const auto add = [&](const SealTip& tip) {
    if (!tip.GetNode().ActiveInHierarchy()) return;
    if (const Rect drawn = tip.DrawnRect(); !drawn.Empty()) shown.push_back(drawn);
  };
  for (const Loan<SeallockTipComponent>& tip : PoolMgr_SeallockTipComponent.Live()) add(*tip);
  for (const Loan<FightSeallockTipComponent>& tip : FightSeallockTipComponent::Live()) add(*tip);
  return shown;
}

void SealTip::OnLateUpdate() {
  // A press may close a menu that the tip keeps clear of; had the tip slid back then, the finger would let go beside
  // its button, and the tap would be lost.
  if (const Handle<Node> pressed = EventSystem::Pressed(); pressed && pressed->IsInside(*tipCanvas)) return;
  const Vec3 spot = GetNode().Position();
  tipCanvas->SetPosition({spot.x, spot.y, tipCanvas->Position().z});
  // One that would lie wholly outside goes with its area.
  const Vec2 shift = ClearOfDisplay::Shift(DrawnRect(), Display());
  if (shift == Vec2(0)) return;
  const Canvas& canvas = *tipCanvas->GetComponent<Canvas>();
  const Vec2 to = canvas.ScreenToWorld(canvas.WorldToScreen(Vec2(spot)) + shift);
  tipCanvas->SetPosition({to.x, to.y, tipCanvas->Position().z});
}
