// Moves a node and the nodes below it through named states.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_player.h"

/// The states are the animations of a rig (`figure`, by default "button") whose bones name the nodes; "self" is the
/// animator's own. Position and angle are added to the node's; scale and group alpha are set, when they change.
class Animator : public Component, private SkeletonPlayer {
 public:
  Animator() : SkeletonPlayer(1) {}

  /// Goes to that state, which loops unless its animation is marked `hold`.
  void Enter(std::string_view state);
  bool IsInState(std::string_view state) const { return Current() == state; }
  /// Plays the state of that name once, over the current one.
  void SetTrigger(std::string_view trigger) { Play(trigger, false, 1); }

  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnAttach() override;
  void OnUpdate() override;
  void OnDisable() override;
  void Show();

  std::vector<BoneMotion> shown_;
};
