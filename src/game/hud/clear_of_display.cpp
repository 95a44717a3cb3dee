#include "game/hud/clear_of_display.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"

namespace ClearOfDisplay {
namespace {

/// Whether a player sees it: drawn, with some of its colour left through the groups above it, as the weather's button
/// is not while no weather runs (faded out on its own node), nor a sparkle whose colour is clear until it twinkles.
/// Not a figure that takes no taps, such as the glow around the tracked task once it is done or the experience bar's
/// shine: a light played around a widget, wider than it, which the widget's own box already counts.
bool Seen(Graphic& graphic) {
  Node& node = graphic.GetNode();
  if (!graphic.Enabled() || !node.ActiveInHierarchy()) return false;
  if (!graphic.raycastTarget && dynamic_cast<SkeletonGraphic*>(&graphic)) return false;
  float alpha = graphic.Alpha();
  for (Handle<Node> at = &node; at && alpha > 0; at = at->Parent()) {
    if (const Handle<CanvasGroup> group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha > 0 && !graphic.CurrentMesh().indices.empty();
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

}  // namespace

Handle<Node> MapDisplay() {
  Handle<UIBase> screen = UIMgr::CurrentUI();
  while (screen && UIMgr::Neighbour(*screen, -1)) screen = UIMgr::Neighbour(*screen, -1);
  return screen ? Handle<Node>(screen->GetNode()) : nullptr;
}

const std::vector<Rect>& DisplayBoxes(const Handle<Node>& display) {
  // Each tip asks in each frame, so the boxes are measured once a frame for each display.
  static std::vector<std::pair<Handle<Node>, std::vector<Rect>>> measured;
  static int frame = -1;
  if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount()) measured.clear();
  const auto known = std::ranges::find(measured, display, &std::pair<Handle<Node>, std::vector<Rect>>::first);
  if (known != measured.end()) return known->second;
  std::vector<Rect>& boxes = measured.emplace_back(display, std::vector<Rect>{}).second;
  if (!display || !display->ActiveInHierarchy()) return boxes;
  const Vec2 window = Screen::Size();
  for (const Handle<Graphic>& graphic : display->GetComponentsInChildren<Graphic>()) {
    if (!Seen(*graphic) || graphic->GetNode().GetComponentInParent<NoviceGuideUI>()) continue;
    const Rect box = graphic->GetComponent<RectTransform>()->ScreenRect();
    if (box.Empty() || (box.Width() >= window.x * 0.9f && box.Height() >= window.y * 0.9f)) continue;
    boxes.push_back(box);
  }
  return boxes;
}

Vec2 ClearOf(const Rect& drawn, const std::vector<Rect>& boxes) {
  constexpr int kPasses = 4;
  const Vec2 window = Screen::Size();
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

Vec2 Shift(const Rect& drawn, const Handle<Node>& display) {
  if (drawn.Empty() || !drawn.Overlaps(Rect{Vec2(0), Screen::Size()})) return Vec2(0);
  return ClearOf(drawn, DisplayBoxes(display));
}

Rect OnScreen(const Canvas& canvas, const Rect& world) {
  const Vec2 one = canvas.WorldToScreen(world.min), other = canvas.WorldToScreen(world.max);
  return {glm::min(one, other), glm::max(one, other)};
}

void PointTail(RectTransform& tail, Vec2 point, float inset) {
  const RectTransform& bubble = *tail.GetNode().Parent()->GetComponent<RectTransform>();
  const Rect local = bubble.LocalRect();
  const float room = std::max(0.f, local.Width() / 2 - tail.Width() / 2 - inset);
  const float along = Clamp(bubble.ScreenToLocal(point).x - local.Center().x, -room, room);
  if (const Vec2 now = tail.AnchoredPosition(); now.x != along) tail.SetAnchoredPosition({along, now.y});
}

}  // namespace ClearOfDisplay
