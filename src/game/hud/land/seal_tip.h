// What the tips over the sealed areas of both maps share: a locked look, and a shining button once the area may open.
#pragma once

#include "engine/canvas/button.h"
#include "ui/bindable_view.h"

class SealTip : public BindableView {
 public:
  bool CanUnLock() const { return canUnLock_; }

 protected:
  /// An override calls it.
  void OnAwake() override;
  void PlaceAt(Vec3 position);
  void SetCanUnLock(bool canUnLock);
  /// A finger that holds an object, or paints the land, does not press the tip.
  static bool IsFingerFree();

  Handle<Button> unLockStateButton;

 private:
  bool canUnLock_ = true;

  Handle<Node> lockStateSceneObject, unLockStateSceneObject, lightTrans;
  float pulseScale = 0.85f;
  BINDINGS(SealTip, unLockStateButton, lockStateSceneObject, unLockStateSceneObject, lightTrans, pulseScale)
};
