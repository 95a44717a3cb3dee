// The layout pass: which rectangles wait for it, and how each gets its size from its content or its parent's group.
#include <unordered_set>

#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"

namespace {

/// The order does not matter: laying out an ancestor later covers the descendant again.
std::unordered_set<Handle<RectTransform>> waiting;
bool layingOut = false;
std::uint64_t requestCount = 1;

/// While a pass runs, the changes that it makes ask for no further one.
struct Pass {
  bool nested = std::exchange(layingOut, true);
  ~Pass() { layingOut = nested; }
};

LayoutGroup* GroupOf(const Node& node) {
  LayoutGroup* group = node.FindComponent<LayoutGroup>();
  return group && group->Enabled() ? group : nullptr;
}

Measurable* ContentOf(const Node& node) {
  LayoutGroup* group = GroupOf(node);
  return group ? group : node.FindComponent<Measurable>();
}

}  // namespace

LayoutGroup* RectTransform::Placer() const {
  const Handle<Node> parent = GetNode().Parent();
  return parent && !anchored_ ? GroupOf(*parent) : nullptr;
}

float RectTransform::PreferredWidth() const {
  if (!followsContent_[0]) return size_.x;
  Measurable* content = ContentOf(GetNode());
  return Clamp(content ? content->ContentWidth() : 0, minSize_.x, maxWidth_);
}

float RectTransform::PreferredHeight(float width) const {
  if (!followsContent_[1]) return size_.y;
  Measurable* content = ContentOf(GetNode());
  return std::max(content ? content->ContentHeight(width) : 0, minSize_.y);
}

void RectTransform::ContentChanged() {
  if (followsContent_[0] || followsContent_[1] || GroupOf(GetNode())) RequestLayout();
}

RectTransform& RectTransform::LayoutRoot() { return Placer() ? ParentRect()->LayoutRoot() : *this; }

void RectTransform::RequestLayout() {
  if (layingOut) return;
  ++requestCount;
  if (!GetNode().ActiveInHierarchy()) return;
  if (waiting.empty()) Scene::onLayout.Add(&FlushLayout);
  waiting.insert(LayoutRoot());
}

void RectTransform::FlushLayout() {
  if (layingOut || waiting.empty()) return;
  const Pass pass;
  const auto roots = std::exchange(waiting, {});
  const auto isCovered = [&roots](const RectTransform& rect) {
    for (RectTransform* above = rect.ParentRect(); above; above = above->ParentRect()) {
      if (roots.contains(above)) return true;
    }
    return false;
  };
  for (const Handle<RectTransform>& root : roots) {
    if (root && !isCovered(*root)) root->LayoutRoot().LayOut();
  }
}

void RectTransform::RebuildLayout() {
  RequestLayout();
  Settle();
}

void RectTransform::Settle() const {
  FlushLayout();
  if (layingOut || !inScene_ || GetNode().ActiveInHierarchy()) return;
  const Pass pass;
  const_cast<RectTransform*>(this)->LayOutHidden();
}

void RectTransform::LayOutHidden() {
  if (GetNode().ActiveInHierarchy() || std::exchange(settledAt_, requestCount) == requestCount) return;
  RectTransform* parent = ParentRect();
  if (parent) parent->LayOutHidden();
  if (parent && GetNode().ActiveSelf()) return;  // the parent's pass has covered it
  if (LayoutGroup* placer = Placer()) placer->ArrangeHidden(*this, parent->size_);
  LayOut();
}

void RectTransform::LayOut() {
  if (!Placer()) {
    const Vec2 span = AnchorSpan();
    if (followsContent_[0] && anchorMin_.x == anchorMax_.x) sizeDelta_.x = PreferredWidth();
    if (followsContent_[1] && anchorMin_.y == anchorMax_.y) sizeDelta_.y = PreferredHeight(span.x + sizeDelta_.x);
    Apply(CurrentPosition());
  }
  if (LayoutGroup* group = GroupOf(GetNode())) group->Arrange(size_);
  for (const auto& child : GetNode().OwnedChildren()) {
    auto* rect = child->FindComponent<RectTransform>();
    if (rect && child->ActiveSelf()) rect->LayOut();
  }
}

void RectTransform::TakeSlot(Vec2 lowerLeft, Vec2 size) {
  const Vec2 slot = lowerLeft + size * pivot_;
  // An unchanged slot leaves the position alone, so that a tween may move the node while its neighbours change.
  const bool moved = std::exchange(slot_, slot) != slot;
  anchorMin_ = anchorMax_ = {0, 1};
  sizeDelta_ = size;
  Apply(moved ? slot : CurrentPosition());
}
