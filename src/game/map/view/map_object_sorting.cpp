// Where a map object is drawn among the others, and its colour.
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/map/view/map_object.h"

namespace {

constexpr float kColorSeconds = 0.2f;

MapObject::Sorting SortingOf(const Renderer& renderer) { return {renderer.SortingLayer(), renderer.SortingOrder()}; }

// Layer and order go together, because an order ranks a renderer only among those of its own
// layer.
void Sort(Renderer& renderer, std::string_view layer, int order) {
  renderer.SetSortingLayer(layer);
  renderer.SetSortingOrder(order);
}

/// The active sprites; where there are none, the active skeletons.
std::vector<Handle<Renderer>> ShownParts(const Node& root) {
  const auto sprites = root.GetComponentsInChildren<SpriteRenderer>();
  // One active sprite is enough to leave the skeletons out, so the result holds renderers of a
  // single kind.
  if (!sprites.empty()) return {sprites.begin(), sprites.end()};
  const auto skeletons = root.GetComponentsInChildren<SkeletonAnimation>();
  return {skeletons.begin(), skeletons.end()};
}

}  // namespace

MapObject::Sorting MapObject::GetLayer() const {
  // Where both renderers exist, the sprite answers for the two, which is right as long as they are
  // sorted together, as in SetMapObjectSortingLayer.
  if (spriteRenderer) return SortingOf(*spriteRenderer);
  if (skeletonAnimation) return SortingOf(*skeletonAnimation);
  return {ComUtil::SL_UIObject, 0};
}

MapObject::SortingLists MapObject::GetSortingLayers() const {
  SortingLists lists;
  for (const Handle<Renderer>& part : ShownParts(GetNode())) {
    lists.layers.push_back(part->SortingLayer());
    lists.orders.push_back(part->SortingOrder());
    // The parts are all of one kind, so there are either as many names as layers and orders, or
    // none. SetMapObjectSortingLayers uses one index for the three lists and relies on this.
    if (part.As<SpriteRenderer>()) lists.names.push_back(part->GetNode().Name());
  }
  return lists;
}

void MapObject::SetMapObjectSortingLayer(std::string_view layer, int order) {
  if (spriteRenderer) Sort(*spriteRenderer, layer, order);
  if (skeletonAnimation) Sort(*skeletonAnimation, layer, order);
}

void MapObject::SetMapObjectSortingLayers(const SortingLists& lists) {
  for (const Handle<Renderer>& part : ShownParts(GetNode())) {
    // Parts are matched by node name, so lists taken from skeletons, which hold no names, change
    // nothing. With a repeated name the last entry wins: names {a, b, a} with orders {1, 2, 3}
    // leave every part named a at 3.
    for (std::size_t i = 0; i < lists.names.size(); ++i) {
      if (lists.names[i] == part->GetNode().Name()) Sort(*part, lists.layers.at(i), lists.orders.at(i));
    }
  }
}

void MapObject::SetMapObjectColor(Color color, bool animated, Action onDone) {
  for (const Handle<SpriteRenderer>& sprite : GetNode().GetComponentsInChildren<SpriteRenderer>()) {
    if (animated) {
      Tweens::Tint(sprite, color, kColorSeconds);
    } else {
      sprite->SetColor(color);
    }
  }
  // The callback runs once, however many sprites there are and even if there are none. When
  // animated, it waits on a timer as long as the tint, not on the tweens themselves.
  if (!onDone) return;
  if (animated) {
    TimerMgr::StartOneTimerWithSecond(kColorSeconds, std::move(onDone), true);
  } else {
    onDone();
  }
}

void MapObject::ResetMeshRenderer() {
  if (!meshRender_) return;
  meshRender_->shading.flash = Shading().flash;
  meshRender_->shading.tint = Colors::kWhite;
}
