#include "game/effects/camera_change_icon_scale_mgr.h"

#include "engine/scene/node.h"
#include "game/map/input/screen_gesture_tool.h"

REGISTER_COMPONENT(CameraChangeIconScaleMgr)

namespace {

struct Marker {
  Handle<Node> node;
  float largest = CameraChangeIconScaleMgr::kLargest;
};

std::vector<Marker> allList;

}  // namespace

void CameraChangeIconScaleMgr::AddTransform(Handle<Node> marker, float largest) {
  RemoveTransform(marker);
  allList.push_back({std::move(marker), largest});
}

void CameraChangeIconScaleMgr::RemoveTransform(Handle<Node> marker) {
  std::erase_if(allList, [&](const Marker& entry) { return entry.node == marker; });
}

void CameraChangeIconScaleMgr::OnUpdate() {
  std::erase_if(allList, [](const Marker& entry) { return !entry.node; });
  if (allList.empty()) return;
  const float zoom = ScreenGestureTool::CameraOrthoHalfHeight() / ScreenGestureTool::ENTER_GAME_ORTHOGRAPHIC_SIZE;
  for (const Marker& marker : allList) marker.node->SetLocalScale(std::clamp(zoom, 1.f, marker.largest));
}
