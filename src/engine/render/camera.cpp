/*
 * Keeps the list of running cameras and converts points between world, viewport and screen. A
 * camera is listed from `OnEnable` to `OnDisable`, and `All` sorts anew on each call, so a changed
 * depth counts at once. Every conversion rests on `WorldRect` or `PixelRect`, and those to and
 * from the screen go by way of viewport points.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Camera)

namespace {

std::vector<Handle<Camera>> running;

LayerMask MaskOf(const std::vector<std::string>& names) {
  LayerMask mask = 0;
  for (const std::string& name : names) mask |= Layers::Mask({name});
  return mask;
}

}  // namespace

std::vector<Handle<Camera>> Camera::All() {
  std::vector<Handle<Camera>> cameras;
  for (const Handle<Camera>& camera : running) {
    // Inserting after equals lets cameras of the same depth draw in the order they were enabled.
    cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, [](auto& other) { return other->depth; }),
                   camera);
  }
  return cameras;
}

Handle<Camera> Camera::Main() { return running.empty() ? nullptr : All().front(); }

void Camera::OnEnable() { running.emplace_back(this); }

void Camera::OnDisable() { std::erase(running, Handle<Camera>(this)); }

Rect Camera::PixelRect() const {
  // Rounding the edges, not the size, lets neighbouring viewports meet without a gap or an
  // overlap.
  return {glm::round(viewport.min * Screen::Size()), glm::round(viewport.max * Screen::Size())};
}

Rect Camera::WorldRect() const {
  // An orthographic size of 5 on 1920 by 1080 pixels shows about 17.8 by 10 units.
  return Rect::Around(GetNode().Position(), Vec2(Aspect(), 1) * (2 * orthographicSize_));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Rect view = WorldRect();
  return {(Vec2(world) - view.min) / view.Size(), world.z - GetNode().Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
  const Rect view = WorldRect();
  return {view.min + Vec2(point) * view.Size(), point.z + GetNode().Position().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 point = WorldToViewportPoint(world);
  const Rect pixels = PixelRect();
  return {pixels.min + Vec2(point) * pixels.Size(), point.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
  const Rect pixels = PixelRect();
  return ViewportToWorldPoint({(Vec2(point) - pixels.min) / pixels.Size(), point.z});
}

void Camera::ReadAttributes(Attributes& attributes) {
  attributes.Read("orthographicSize", orthographicSize_);
  attributes.Read("depth", depth);
  if (Color color; attributes.Read("background", color)) background = color;
  if (Vec4 area; attributes.Read("viewport", area)) viewport = Rect::FromSize({area.x, area.y}, {area.z, area.w});
  std::vector<std::string> names;
  if (attributes.Read("layers", names)) cullingMask = MaskOf(names);
  // Comes after `layers`, so a name in both is left out; alone, it takes layers away from the mask
  // as it stands.
  if (attributes.Read("exceptLayers", names)) cullingMask &= ~MaskOf(names);
}
