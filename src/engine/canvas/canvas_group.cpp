/*
 * Modifiers that fade, block or clip a branch as the canvas walk passes their node. A group's
 * `interactable` is not part of that state; controls look it up on the nodes above them.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(CanvasGroup)
REGISTER_COMPONENT(Clip)

namespace {

std::uint64_t groupGeneration = 0;

}  // namespace

std::uint64_t CanvasGroup::Generation() { return groupGeneration; }

CanvasGroup::Census::Census() { ++groupGeneration; }

CanvasGroup::Census::Census(const Census&) { ++groupGeneration; }

CanvasGroup::Census::~Census() { ++groupGeneration; }

void CanvasGroup::Modify(CanvasState& state) const {
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
  state.tint.a *= alpha_;
  state.blocksRaycasts &= blocksRaycasts;
}

void CanvasGroup::ReadAttributes(Attributes& attributes) {
  attributes.Read("alpha", alpha_);
  attributes.Read("interactable", interactable);
  attributes.Read("blocksRaycasts", blocksRaycasts);
}

void Clip::Modify(CanvasState& state) const {
  // Insets are in local units; without `abs`, a mirrored node's would widen the area.
  const Vec2 scale = glm::abs(GetNode().WorldScale());
  Rect area = GetRect().WorldRect();
  area.min += Vec2(inset_.left, inset_.bottom) * scale;
  area.max -= Vec2(inset_.right, inset_.top) * scale;
  state.clip = state.clip ? state.clip->Intersection(area) : area;
}

void Clip::ReadAttributes(Attributes& attributes) { attributes.Read("clipInset", inset_); }
