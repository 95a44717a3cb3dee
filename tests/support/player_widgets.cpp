// The steps of a `Player` that find widgets by name.

#include "base/format.h"
#include "base/strings.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/player.h"

namespace {

constexpr Player::Seconds kTimeToAppear = 2s;
/// A widget that moves faster is still sliding in, and would be gone from under the finger.
constexpr float kRestingPixelsPerFrame = 2;

/// Adds the active nodes at or below `node` that the names lead to.
void Collect(Node& node, std::span<const std::string> names, std::vector<Handle<Node>>& found) {
  if (!node.ActiveInHierarchy()) return;
  if (node.Name() == names.front()) {
    if (names.size() == 1) {
      found.emplace_back(node);
    } else {
      names = names.subspan(1);
    }
  }
  for (const auto& child : node.OwnedChildren()) Collect(*child, names, found);
}

std::optional<Vec2> MiddleOf(const Node& node) {
  if (const auto rect = node.GetComponent<RectTransform>()) return rect->ScreenRect().Center();
  const auto collider = node.GetComponentInChildren<Collider2D>();
  if (!collider) return std::nullopt;
  for (const Handle<Camera>& camera : Camera::All()) {
    if (!Layers::Contains(camera->cullingMask, collider->GetNode().Layer())) continue;
    return camera->WorldToScreenPoint(Vec3(collider->Bounds().Center(), 0));
  }
  return std::nullopt;
}

/// Why a finger would not reach the node; empty if it would.
std::string Obstacle(const Handle<Node>& node) {
  if (!node || !node->ActiveInHierarchy()) return "it is missing or hidden";
  const std::optional<Vec2> middle = MiddleOf(*node);
  if (!middle) return "it has no shape";
  if (!Rect{Vec2(0), Screen::Size()}.Contains(*middle)) return "it is off the screen";

  const Handle<Node> hit = EventSystem::HitAt(*middle);
  // A bare collider is touched through gestures, which only the interface can hold back.
  if (!hit) return node->GetComponent<RectTransform>() ? "nothing catches a finger there" : "";
  if (hit->IsInside(*node)) return "";
  // The label or icon of a button lets the finger through to that button.
  const Handle<Node> handler = EventSystem::FindHandler<PressHandler>(node);
  const auto graphic = node->GetComponent<Graphic>();
  if (node->IsInside(*hit) && handler && hit->IsInside(*handler) && graphic && !graphic->raycastTarget) return "";
  return "a finger there lands on " + hit->Path();
}

}  // namespace

Handle<Node> Player::Find(std::string_view name) const {
  const std::vector<std::string> names = Strings::Split(name, '/');
  std::vector<Handle<Node>> found;
  for (const Handle<Node>& root : Scene::Roots()) Collect(*root, names, found);
  for (const Handle<Node>& node : found) {
    if (Obstacle(node).empty()) return node;
  }
  return found.empty() ? nullptr : found.front();
}

bool Player::CanTap(std::string_view name) const { return Obstacle(Find(name)).empty(); }

bool Player::CanTap(Node& widget) const { return Obstacle(Handle<Node>(widget)).empty(); }

Vec2 Player::Locate(std::string_view name, Where where) {
  return Reach([&] { return Find(name); }, name, where);
}

void Player::Tap(std::string_view name, Where where) { Tap(Locate(name, where)); }

void Player::Tap(Node& widget, Where where) {
  Tap(Reach([node = Handle<Node>(widget)] { return node; }, widget.Path(), where));
}

Vec2 Player::Reach(const std::function<Handle<Node>()>& find, std::string_view name, Where where) {
  std::optional<Vec2> before;
  std::string obstacle;
  for (Seconds waited = 0s; waited < kTimeToAppear; waited += kFrame, Step()) {
    const Handle<Node> node = find();
    obstacle = Obstacle(node);
    const std::optional<Vec2> now = obstacle.empty() ? MiddleOf(*node) : std::nullopt;
    if (now && before && glm::distance(*now, *before) <= kRestingPixelsPerFrame) return *now;
    before = now;
  }
  GiveUp(Format("Cannot reach {0}: {1}", name, obstacle.empty() ? "it keeps moving" : obstacle), where);
}
