/*
 * Gives one scene tree the look of another. The node copies all run through CopyPlace, which sets
 * position, rotation and scale and then hands both trees to a look function. Those functions pair
 * renderers by index, so they suit trees built from the same template. Rectangles take their own
 * path and share only the rotation and scale step.
 */
#include "game/map/view/copy_properties_model.h"

#include "base/strings.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprite_renderer.h"

namespace CopyPropertiesModel {
namespace {

constexpr int kBehindAllLand = -3000;

// Scale is taken locally, so both end up equally large only where their parents are scaled alike.
void CopyPose(const Node& source, Node& copy) {
  copy.SetRotation(source.Rotation());
  copy.SetLocalScale(source.LocalScale());
}

void CopyPlace(const Handle<Node>& source, const Handle<Node>& copy, void (*copyLook)(const Node&, const Node&)) {
  if (!source || !copy) return;
  copy->SetPosition(source->Position());
  CopyPose(*source, *copy);
  copyLook(*source, *copy);
}

void CopySorting(const Renderer& source, Renderer& copy) {
  copy.SetSortingLayerId(source.SortingLayerId());
  copy.SetSortingOrder(source.SortingOrder());
}

// The source's tint is not carried over, while a switched-off renderer is switched off in the copy
// too.
void CopySprite(const SpriteRenderer& source, SpriteRenderer& copy) {
  copy.SetEnabled(source.Enabled());
  copy.SetSprite(source.GetSprite());
  copy.SetColor(Colors::kWhite);
}

/// Walks the renderers of two trees side by side, as far as both reach.
template <class T, class Visit>
void ForEachPair(const Node& source, const Node& copy, Inactive inactive, Visit visit) {
  // Pairs go by index: with 5 renderers against 3, the first three are visited. Under
  // Inactive::Skip, a child that is active in just one tree shifts the pairs behind it.
  const auto from = source.GetComponentsInChildren<T>(inactive);
  const auto to = copy.GetComponentsInChildren<T>(inactive);
  for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) visit(*from[i], *to[i]);
}

/// The second land template stays on top of the land that replaces it.
int LandOrder(const Node& copy) { return Strings::Contains(copy.Name(), "and_2") ? 0 : kBehindAllLand; }

}  // namespace

void CopyTransForm(Handle<Node> source, Handle<Node> copy) { CopyPlace(source, copy, CopyLayerData); }

void CopyTransForm(const std::vector<Handle<Node>>& sources, const std::vector<Handle<Node>>& copies) {
  if (sources.size() != copies.size()) return;
  // A missing handle skips its own pair, not the rest of the list.
  for (std::size_t i = 0; i < sources.size(); ++i) CopyTransForm(sources[i], copies[i]);
}

void CopyLandTransForm(Handle<Node> source, Handle<Node> copy) { CopyPlace(source, copy, CopyLand); }

void CopyFightDefMapLandTransForm(Handle<Node> source, Handle<Node> copy) {
  CopyPlace(source, copy, CopyFightDefMapLand);
}

void CopyLayerData(const Node& source, const Node& copy) {
  ForEachPair<Renderer>(source, copy, Inactive::Skip, [](const Renderer& from, Renderer& to) {
    // The name check leaves out pairs that an extra or inactive child has shifted.
    if (from.GetNode().Name() == to.GetNode().Name()) CopySorting(from, to);
  });
}

void CopyLand(const Node& source, const Node& copy) {
  ForEachPair<SpriteRenderer>(source, copy, Inactive::Include, [&](const SpriteRenderer& from, SpriteRenderer& to) {
    CopySprite(from, to);
    CopySorting(from, to);
    // Has to follow CopySorting, which would otherwise overwrite this order with the source's.
    if (to.GetNode().Name() == "grass_M") to.SetSortingOrder(LandOrder(copy));
  });
}

void CopyFightDefMapLand(const Node& source, const Node& copy) {
  ForEachPair<SpriteRenderer>(source, copy, Inactive::Skip, [&](const SpriteRenderer& from, SpriteRenderer& to) {
    CopySprite(from, to);
    // The copy keeps its own sorting layer here, and the order goes to each visited renderer, not
    // just to "grass_M".
    to.SetSortingOrder(LandOrder(copy));
  });
}

void CopyRectTransForm(Handle<RectTransform> source, Handle<RectTransform> copy) {
  if (!source || !copy) return;
  // Anchors and pivot come first, since size delta and anchored position are measured against
  // them.
  copy->SetAnchors(source->AnchorMin(), source->AnchorMax());
  copy->SetPivot(source->Pivot());
  copy->SetSizeDelta(source->SizeDelta());
  copy->SetAnchoredPosition(source->AnchoredPosition());
  CopyPose(source->GetNode(), copy->GetNode());
}

void CopyRectTransFormList(const std::vector<Handle<RectTransform>>& sources,
                           const std::vector<Handle<RectTransform>>& copies) {
  if (sources.size() != copies.size()) return;
  for (std::size_t i = 0; i < sources.size(); ++i) CopyRectTransForm(sources[i], copies[i]);
}

}  // namespace CopyPropertiesModel
