/*
 * Answers whether a screen rectangle meets a small picture of either HUD. The first question in a
 * frame gathers the rectangles of the active screens' images, and later ones in that frame reuse
 * the list. Backdrops are left out, as they would make nearly everything count as covered.
 */
#include "game/hud/hud_cover.h"

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"

namespace Hud {

namespace {

/// A picture larger than this share of the screen is a backdrop, not a widget.
constexpr float kLargestWidgetShare = 0.2f;

std::vector<Rect> covered;
int coveredInFrame = -1;

void Collect(const Node& hud, float screenArea) {
  for (const Handle<Image>& image : hud.GetComponentsInChildren<Image>()) {
    const Rect rect = image->GetRect().ScreenRect();
    // On a screen of 1920 x 1080 the limit is 414720 square pixels: a picture of 600 x 600 counts,
    // one of 700 x 600 does not.
    if (!rect.Empty() && rect.Width() * rect.Height() < screenArea * kLargestWidgetShare) covered.push_back(rect);
  }
}

const std::vector<Rect>& Covered() {
  if (coveredInFrame == Time::FrameCount()) return covered;
  // Stamped before the camera check, so without a camera the list stays empty for the whole frame.
  // Pictures that appear later in the frame count from the next one.
  coveredInFrame = Time::FrameCount();
  covered.clear();
  const Handle<Camera> camera = ScreenGestureTool::UICamera();
  if (!camera) return covered;
  const float screenArea = camera->PixelWidth() * camera->PixelHeight();
  if (const auto hud = BaseCampUICtrl::Instance(); hud && hud->GetNode().ActiveInHierarchy())
    Collect(hud->GetNode(), screenArea);
  if (const auto hud = DefensiveSceneUICtrl::Instance(); hud && hud->GetNode().ActiveInHierarchy())
    Collect(hud->GetNode(), screenArea);
  return covered;
}

}  // namespace

bool CoversOnScreen(const Rect& screenRect) {
  return std::ranges::any_of(Covered(), [&](const Rect& rect) { return rect.Overlaps(screenRect); });
}

}  // namespace Hud
