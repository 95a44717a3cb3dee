/*
 * Carries the motion of a skeleton's bones over to nodes. Each update advances the player and
 * compares every bone with `shown_`, the motion already applied to the nodes; only differences are
 * passed on. Position and angle therefore add to whatever else moves the node.
 */
#include "engine/skeleton/animator.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(Animator)

namespace {

void Move(Node& node, const BoneMotion& from, const BoneMotion& to) {
  using enum BoneMotion::Channel;
  // An x offset that goes from 3 to 5 moves the node by 2 from wherever it is now.
  const auto step = [&](BoneMotion::Channel channel) { return to.values[channel] - from.values[channel]; };
  if (step(kX) != 0 || step(kY) != 0) node.SetLocalPosition(node.LocalPosition() + Vec3(step(kX), step(kY), 0));
  if (step(kAngle) != 0) node.SetLocalRotation(node.LocalRotation() + Vec3(0, 0, step(kAngle)));
  if (step(kScaleX) != 0 || step(kScaleY) != 0) node.SetLocalScale({to.values[kScaleX], to.values[kScaleY], 1});
  if (step(kAlpha) != 0) node.GetOrAddComponent<CanvasGroup>()->SetAlpha(to.values[kAlpha]);
}

}  // namespace

void Animator::OnAttach() { SetData(SkeletonData::Find("button")); }

void Animator::ReadAttributes(Attributes& attributes) { ReadFigure(attributes); }

void Animator::Enter(std::string_view state) {
  // An unknown state is tested first, so its missing animation is not dereferenced; it plays
  // without looping.
  Play(state, HasAnimation(state) && !Data()->FindAnimation(state)->hold);
}

void Animator::OnUpdate() {
  Advance(Time::Delta());
  Show();
}

void Animator::OnDisable() {
  DropOverlays();
  // No update follows while disabled, so the overlays' share is taken off the nodes here.
  Show();
}

void Animator::Show() {
  if (!Data()) return;
  const std::vector<BoneMotion> motion = Motion();
  shown_.resize(motion.size());
  for (size_t i = 0; i < motion.size(); ++i) {
    if (motion[i].values == shown_[i].values) continue;
    const std::string& name = Data()->bones[i].name;
    // Every bone that differs, other than "self", must name a node in this tree, as the result is
    // dereferenced unchecked.
    Move(name == "self" ? GetNode() : *GetNode().FindDescendant(name), shown_[i], motion[i]);
  }
  shown_ = motion;
}
