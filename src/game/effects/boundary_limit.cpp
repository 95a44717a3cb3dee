/*
 * Tells whether the pointer is in a band along the edge of the screen, and if so gives the point
 * to scroll towards. The game state selects the bands, and the check reads them from the one
 * instance set on waking.
 */
#include "game/effects/boundary_limit.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/map/input/screen_gesture_tool.h"

REGISTER_COMPONENT(BoundaryLimit)

namespace {

constexpr Vec2 kLeastInterface{1334, 750};

Handle<BoundaryLimit> instance;

}  // namespace

void BoundaryLimit::OnAwake() {
  instance = this;
  ChangeBoundary(GameState::MainScene);
}

void BoundaryLimit::ChangeBoundary(GameState state) {
  const bool inLevel = state == GameState::ChapterScene || state == GameState::FightingScene;
  bands_ = state == GameState::MainScene ? MainSence : inLevel ? LevelSence : Vec4(0);
}

std::optional<Vec3> BoundaryLimit::CheckCanMoveCamer() {
  if (!instance) return std::nullopt;
  const Handle<Camera> camera = ScreenGestureTool::UICamera();
  const Vec2 screen = camera->PixelRect().Size();
  const Vec2 pointer = Input::PointerPosition();
  // The smaller ratio counts: 2668 by 1500 doubles the bands, while 2668 by 750 leaves them as
  // they are.
  const Vec4 bands = instance->bands_ * std::min(screen.x / kLeastInterface.x, screen.y / kLeastInterface.y);
  // Bands, distances and edges share the order top, bottom, left, right. In a corner the earlier
  // one wins, so top goes before left.
  const Vec4 distances{screen.y - pointer.y, pointer.y, pointer.x, screen.x - pointer.x};
  constexpr Vec3 kEdges[] = {{0.5f, 1, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}};
  for (int side = 0; side < std::ssize(kEdges); ++side) {
    // Without the first test, a pointer right on the border would match a band of no thickness.
    if (bands[side] > 0 && distances[side] <= bands[side]) return camera->ViewportToWorldPoint(kEdges[side]);
  }
  return std::nullopt;
}
