/*
 * Moves each cloud on every update towards its place at rest, scaled outwards by the zoom.
 */
#include "game/effects/decorative_cloud_mgr.h"

#include "engine/scene/time.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(DecorativeCloudMgr)

void DecorativeCloudMgr::OnUpdate() {
  constexpr float kSizeAtRest = 18;
  constexpr float kFollowRate = 25;
  for (const auto& [cloud, rest] : cloudDic) {
    if (!cloud) continue;
    // A half height of 9 doubles the distance; from 18 upwards only scaleValue counts.
    const float spread = scaleValue * std::max(kSizeAtRest / ScreenGestureTool::CameraOrthoHalfHeight(), 1.f);
    Node& node = cloud->GetNode();
    // The cloud covers a share of the remaining way, such as half of it in a frame of 0.02
    // seconds, and so slows as it arrives.
    node.SetLocalPosition(Lerp(node.LocalPosition(), Vec3(Vec2(rest) * spread, 0), Time::Delta() * kFollowRate));
  }
}
