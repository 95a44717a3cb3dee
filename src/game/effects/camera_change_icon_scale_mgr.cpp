/*
 * Keeps one list of markers and sets their scale from the camera's zoom on every update.
 */
#include "game/effects/camera_change_icon_scale_mgr.h"

#include "engine/scene/node.h"
#include "game/map/input/screen_gesture_tool.h"

REGISTER_COMPONENT(CameraChangeIconScaleMgr)

namespace {

/// Markers grow at most this much.
constexpr float kLargest = 1.4f;

std::vector<Handle<Node>> allList;

}  // namespace

void CameraChangeIconScaleMgr::AddTransform(Handle<Node> marker) {
  // Removing first keeps a marker that is added twice in the list once.
  RemoveTransform(marker);
  allList.push_back(std::move(marker));
}

void CameraChangeIconScaleMgr::RemoveTransform(Handle<Node> marker) { std::erase(allList, marker); }

void CameraChangeIconScaleMgr::OnUpdate() {
  // Handles that have become null are dropped before the loop uses them.
  std::erase(allList, nullptr);
  if (allList.empty()) return;
  const float zoom = ScreenGestureTool::CameraOrthoHalfHeight() / ScreenGestureTool::ENTER_GAME_ORTHOGRAPHIC_SIZE;
  // A view 1.2 times the entry size gives 1.2, twice the size stops at 1.4, and zooming in never
  // goes below 1.
  for (const Handle<Node>& marker : allList) marker->SetLocalScale(std::clamp(zoom, 1.f, kLargest));
}
