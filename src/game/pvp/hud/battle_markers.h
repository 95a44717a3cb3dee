// What marks deployments and targets on the battle map. Each has a template of its class's name.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/pvp/model/combat_unit_item_data.h"
#include "ui/bindable_view.h"

/// A ripple where a unit lands. Goes back to its pool by itself.
class BattleComponent_Feedback : public BindableView {
 public:
  void Initialize();

 private:
  void OnUpdate() override;

  Handle<SkeletonAnimation> skeleton;
  float timer_ = 0;
  BINDINGS(BattleComponent_Feedback, skeleton)
};

/// A flag on a deployment. Goes back to its pool by itself.
class BattleComponent_Flag : public BindableView {
 public:
  void Show(const CombatUnitItemData& card, Vec3 position);
  void Clear() { time_ = 0; }

 private:
  void OnUpdate() override;

  Handle<Node> creature, reinfoce;
  float time_ = 0;
  BINDINGS(BattleComponent_Flag, creature, reinfoce)
};

/// The ring that closes on a target, and then stays unseen until the battle is cleared.
class BattleComponent_Locking : public BindableView {
 public:
  void Refresh();
  void Clear();

 private:
  void Reset(float scale, float alpha);

  Handle<SpriteRenderer> circle, locking;
  Tween circleSequeue_, lockingSequeue_;
  BINDINGS(BattleComponent_Locking, circle, locking)
};

/// Follows the finger while a card is dragged onto the map.
class DraggingCombatUnit : public BindableView {
 public:
  void RefreshDisplay(const CombatUnitItemData& card);
  void RefreshPosition(const CombatUnitItemData& card, Vec3 position);

  Handle<Node> creatureBottom;  ///< Where the units land.

 private:
  Handle<SkeletonAnimation> creature;
  Handle<Node> reinfoce;
  BINDINGS(DraggingCombatUnit, creature, creatureBottom, reinfoce)
};
