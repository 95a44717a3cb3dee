// What the tips over the sealed areas of both maps share: a locked look, and a shining button once the area may open.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/canvas/button.h"
#include "ui/bindable_view.h"

class SealTip : public BindableView {
 public:
  bool CanUnLock() const { return canUnLock_; }
  /// What the tip draws but its rays, on the screen.
  Rect DrawnRect() const;
  /// What the shown tips of both maps draw, on the screen, for the map's other bubbles to keep clear of.
  static const std::vector<Rect>& ShownRects();

 protected:
  /// An override calls it.
  void OnAwake() override;
  /// The display of the map that the tip stands on, which it keeps clear of; empty when there is none.
  virtual Handle<Node> Display() const = 0;
  void PlaceAt(Vec3 position);
  void SetCanUnLock(bool canUnLock);
  /// A finger that holds an object, or paints the land, does not press the tip.
  static bool IsFingerFree();

  Handle<Button> unLockStateButton;

 private:
  /// The tip stands over its spot on the map, moved as little as keeps what it draws whole in the window and clear of
  /// the display, as long as any of it would be in the window. It holds still while a finger presses it.
  void OnLateUpdate() override;

  bool canUnLock_ = true;

  Handle<Node> tipCanvas, lockStateSceneObject, unLockStateSceneObject, lightTrans;
  float pulseScale = 0.85f;
  BINDINGS(SealTip, unLockStateButton, tipCanvas, lockStateSceneObject, unLockStateSceneObject, lightTrans, pulseScale)
};
