/*
 * Fits canvases to their cameras and walks their node trees for both drawing and hit tests.
 * `ForEachGraphic` gathers the state from the nodes above, then `Walk` goes down the tree,
 * applying each node's enabled modifiers and visiting its graphic before its children. `Draw` uses
 * that order as it comes and `GraphicsAt` reverses it, so what is painted last is hit first. The
 * list of running canvases is shared: `OnEnable` and `OnDisable` keep it, and `FitAll` refits its
 * members at every layout.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>

#include "engine/canvas/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/attributes.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(Canvas)

namespace {

std::vector<Handle<Canvas>> runningCanvases;

void ApplyModifiers(const Node& node, CanvasState& state) {
  for (const auto& component : node.OwnedComponents()) {
    const auto* modifier = ComponentAs<const CanvasModifier>(*component);
    if (modifier && component->Enabled()) modifier->Modify(state);
  }
}

// Recurses to the root first, so modifiers apply from the outermost inwards. The node's own are
// left out, as `Walk` applies them.
CanvasState StateAbove(const Node& node) {
  const Handle<Node> parent = node.Parent();
  if (!parent) return {};
  CanvasState state = StateAbove(*parent);
  ApplyModifiers(*parent, state);
  return state;
}

}  // namespace

const std::vector<Handle<Canvas>>& Canvas::All() { return runningCanvases; }

void Canvas::OnAttach() { rect_ = GetNode().GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  Renderer::OnEnable();
  runningCanvases.emplace_back(this);
  Scene::onLayout.Add(&FitAll);
  EventSystem::Start();
  Fit();
}

void Canvas::OnDisable() {
  Renderer::OnDisable();
  std::erase(runningCanvases, Handle<Canvas>(this));
}

void Canvas::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  attributes.Read("mode", mode, {"screen", "world"});
  attributes.Read("input", receivesInput);
  attributes.Read("overrideSorting", overrideSorting);
}

Handle<Canvas> Canvas::Outer() const {
  const Handle<Node> parent = GetNode().Parent();
  return parent ? FindComponentAbove<Canvas>(*parent) : nullptr;
}

Handle<Camera> Canvas::GetCamera() const {
  if (camera_) return camera_;
  if (const Handle<Canvas> outer = Outer()) return outer->GetCamera();
  Handle<Camera> topmost;
  for (const Handle<Camera>& camera : Camera::All()) {
    // No break: a later match replaces an earlier one, so the last camera in the list wins.
    if (Layers::Contains(camera->cullingMask, GetNode().Layer())) topmost = camera;
  }
  return topmost;
}

void Canvas::SetCamera(Handle<Camera> camera) {
  camera_ = std::move(camera);
  Fit();
}

Rect Canvas::PixelRect() const {
  const Handle<Camera> camera = GetCamera();
  return camera ? camera->PixelRect() : Rect{{0, 0}, Screen::Size()};
}

float Canvas::ScaleFactor() const {
  const Vec2 ratio = PixelRect().Size() / Vec2(Screen::kDesignWidth, Screen::kDesignHeight);
  // The smaller ratio makes the canvas grow beyond the design size on one axis and never fall
  // below it: 2668 x 1800 pixels give ratios 2 and 2.4, hence a canvas of 1334 x 900 units.
  return std::min(ratio.x, ratio.y);
}

Vec2 Canvas::ScreenToWorld(Vec2 screenPoint) const {
  const Handle<Camera> camera = GetCamera();
  return camera ? Vec2(camera->ScreenToWorldPoint(screenPoint)) : screenPoint;
}

Vec2 Canvas::WorldToScreen(Vec2 worldPoint) const {
  const Handle<Camera> camera = GetCamera();
  return camera ? Vec2(camera->WorldToScreenPoint({worldPoint, 0})) : worldPoint;
}

void Canvas::FitAll() {
  for (const Handle<Canvas>& canvas : runningCanvases) canvas->Fit();
  // Comes after the fitting, which may have resized the rectangles that the layout depends on.
  RectTransform::FlushLayout();
}

void Canvas::Fit() {
  Node& node = GetNode();
  if (const Handle<Canvas> outer = Outer()) {
    // An inner canvas takes over the sorting layer and node layer only where its own are still the
    // default, and its size and transform are left alone.
    if (SortingLayerId() == SortingLayers::kDefault) SetSortingLayerId(outer->SortingLayerId());
    if (node.Layer() == Layers::kDefault) node.SetLayer(outer->GetNode().Layer());
    return;
  }
  const Rect pixels = PixelRect();
  // An empty view would make the scale factor 0, and the size below divides by it.
  if (mode == Mode::World || pixels.Empty()) return;

  const Handle<Camera> camera = GetCamera();
  const Rect view = camera ? camera->WorldRect() : pixels;
  const Vec2 size = pixels.Size() / ScaleFactor();
  rect_->SetSize(size);

  const Handle<Node> parent = node.Parent();
  // The parent's scale is divided out because this one is local: a view 10 high over 750 units
  // needs 1/75 in the world, so 1/150 under a parent scaled by 2.
  const Vec3 scale(view.Height() / size.y / (parent ? parent->WorldScale().y : 1));
  if (scale != node.LocalScale()) node.SetLocalScale(scale);
  const Vec3 position{view.min + view.Size() * rect_->Pivot(), node.Position().z};
  if (position != node.Position()) node.SetPosition(position);
}

void Canvas::ForEachGraphic(const Visit& visit) const {
  // The outer canvas's walk reaches these graphics, so visiting them here too would draw and hit
  // them twice.
  if (!overrideSorting && Outer()) return;
  RectTransform::FlushLayout();
  CanvasState state = StateAbove(GetNode());
  // Tint, distortion and raycast blocking still come down from outer nodes; just the clip starts
  // anew.
  state.clip.reset();
  Walk(GetNode(), state, visit);
}

// `state` is taken by value, so what a branch changes reaches its descendants but not its
// siblings.
void Canvas::Walk(const Node& node, CanvasState state, const Visit& visit) const {
  if (const Canvas* inner = FindComponentOf<Canvas>(node); inner && inner != this) {
    // A canvas with its own sorting walks its branch itself, while a disabled one hides its whole
    // branch.
    if (inner->overrideSorting || !inner->Enabled()) return;
    state.blocksRaycasts &= inner->receivesInput;
  }
  // A node's own graphic is the frame around what it clips.
  const std::optional<Rect> outerClip = state.clip;
  ApplyModifiers(node, state);
  if (Graphic* graphic = FindComponentOf<Graphic>(node); graphic && graphic->Enabled()) {
    CanvasState own = state;
    own.clip = outerClip;
    if (!outerClip || outerClip->Overlaps(graphic->GetRect().WorldRect())) visit(*graphic, own);
  }
  for (const auto& child : node.OwnedChildren()) {
    if (child->ActiveSelf()) Walk(*child, state, visit);
  }
}

std::vector<Handle<Graphic>> Canvas::GraphicsAt(Vec2 screenPoint) const {
  std::vector<Handle<Graphic>> hits;
  if (!receivesInput) return hits;
  const Vec2 point = ScreenToWorld(screenPoint);
  ForEachGraphic([&](Graphic& graphic, const CanvasState& state) {
    if (!graphic.raycastTarget || !state.blocksRaycasts || (state.clip && !state.clip->Contains(point))) return;
    const Node& node = graphic.GetNode();
    // A scale of 0 cannot be inverted, so such a node has no local point to test.
    const bool flat = node.WorldScale().x == 0 || node.WorldScale().y == 0;
    if (!flat && graphic.GetRect().LocalRect().Contains(node.ToLocal({point, node.Position().z}))) {
      hits.emplace_back(graphic);
    }
  });
  std::ranges::reverse(hits);
  return hits;
}

Rect Canvas::WorldBounds() {
  // Children may lie anywhere around the rectangle, and finding out costs as much as drawing them.
  constexpr float kEverywhere = 1e9f;
  return {Vec2(-kEverywhere), Vec2(kEverywhere)};
}

void Canvas::Draw(DrawList& list) {
  std::optional<Rect> clip;
  const auto clipTo = [&](const std::optional<Rect>& area) {
    // At most one clip is pushed at a time, and neighbours with the same area share it. The areas
    // are already intersected with the outer ones, so they need no nesting.
    if (area == clip) return;
    if (clip) list.PopClip();
    if (area) list.PushClip(*area);
    clip = area;
  };
  ForEachGraphic([&](Graphic& graphic, const CanvasState& state) {
    // Skips the drawing alone: a graphic faded to nothing can still catch pointers.
    if (state.tint.a <= 0) return;
    clipTo(state.clip);
    const Mat4& toWorld = graphic.GetNode().WorldMatrix();
    // The distortion works in world space, so it has to be applied after the node's own matrix.
    graphic.Draw(list, state.distortion ? *state.distortion * toWorld : toWorld, state.tint);
  });
  clipTo(std::nullopt);
}
