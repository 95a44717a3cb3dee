#include "game/hud/land/seal_tip.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/com_util/layers.h"
#include "game/effects/camera_change_icon_scale_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/tutorial/overlays/novice_guide_ui.h"

namespace {

/// How far a tip keeps from the display's widgets and from the window's edges, in pixels.
constexpr float kClearance = 8;

bool Shows(const Node& node) {
  if (!node.ActiveInHierarchy()) return false;
  for (Handle<Node> at = node.Parent(); at; at = at->Parent()) {
    if (const Handle<CanvasGroup> group = at->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0) return false;
  }
  return true;
}

/// The boxes of what the display draws, on the screen, but for anything as large as the window, which lies behind it,
/// and a lesson's overlay that hangs from one of its widgets: its words and arrow are no button, counter or bar, and a
/// tip kept clear of them would stand far from its area, over open land, for as long as the lesson waits.
const std::vector<Rect>& DisplayBoxes(const Handle<Node>& display) {
  static std::vector<Rect> boxes;
  static int frame = -1;
  static Handle<Node> seen;
  if (std::exchange(frame, Time::FrameCount()) == Time::FrameCount() && seen == display) return boxes;
  seen = display;
  boxes.clear();
  if (!display || !display->ActiveInHierarchy()) return boxes;
  const Vec2 window = Screen::Size();
  for (const Handle<Graphic>& graphic : display->GetComponentsInChildren<Graphic>()) {
    if (!Shows(graphic->GetNode()) || graphic->GetNode().GetComponentInParent<NoviceGuideUI>()) continue;
    const Rect box = graphic->GetComponent<RectTransform>()->ScreenRect();
    if (box.Empty() || (box.Width() >= window.x * 0.9f && box.Height() >= window.y * 0.9f)) continue;
    boxes.push_back(box);
  }
  return boxes;
}

/// Within the window, by `kClearance`; one that cannot fit is centred.
Vec2 IntoWindow(const Rect& drawn, Vec2 window) {
  Vec2 shift(0);
  for (const int axis : {0, 1}) {
    const float low = kClearance, high = window[axis] - kClearance;
    if (drawn.Size()[axis] > high - low) {
      shift[axis] = window[axis] / 2 - drawn.Center()[axis];
    } else if (drawn.min[axis] < low) {
      shift[axis] = low - drawn.min[axis];
    } else if (drawn.max[axis] > high) {
      shift[axis] = high - drawn.max[axis];
    }
  }
  return shift;
}

/// How far to move a tip so that it lies clear of every box and inside the window. Each box sends it away from the edge
/// of the window that the box is nearest, towards the middle, so that it slides along the bars and columns of the
/// display as the map moves under them.
Vec2 ClearOf(const Rect& drawn, const std::vector<Rect>& boxes, Vec2 window) {
  constexpr int kPasses = 4;
  const auto moved = [&](Vec2 shift) { return Rect{drawn.min + shift, drawn.max + shift}; };
  Vec2 shift = IntoWindow(drawn, window);
  for (int pass = 0; pass < kPasses; ++pass) {
    bool pushed = false;
    for (const Rect& box : boxes) {
      const Rect at = moved(shift);
      const Rect around{box.min - kClearance, box.max + kClearance};
      if (!at.Overlaps(around)) continue;
      const float left = box.min.x, right = window.x - box.max.x, below = box.min.y, above = window.y - box.max.y;
      const float nearest = std::min({left, right, below, above});
      if (nearest == above) {
        shift.y += around.min.y - at.max.y;
      } else if (nearest == below) {
        shift.y += around.max.y - at.min.y;
      } else if (nearest == left) {
        shift.x += around.max.x - at.min.x;
      } else {
        shift.x += around.min.x - at.max.x;
      }
      pushed = true;
    }
    shift += IntoWindow(moved(shift), window);
    if (!pushed) break;
  }
  return shift;
}

}  // namespace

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

void SealTip::OnLateUpdate() {
  const Vec3 spot = GetNode().Position();
  tipCanvas->SetPosition({spot.x, spot.y, tipCanvas->Position().z});
  const Rect drawn = DrawnRect();
  const Vec2 window = Screen::Size();
  // One that would lie wholly outside goes with its area.
  if (drawn.Empty() || !drawn.Overlaps(Rect{Vec2(0), window})) return;
  const Vec2 shift = ClearOf(drawn, DisplayBoxes(Display()), window);
  if (shift == Vec2(0)) return;
  const Canvas& canvas = *tipCanvas->GetComponent<Canvas>();
  const Vec2 to = canvas.ScreenToWorld(canvas.WorldToScreen(Vec2(spot)) + shift);
  tipCanvas->SetPosition({to.x, to.y, tipCanvas->Position().z});
}
