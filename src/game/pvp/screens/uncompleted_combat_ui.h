// Offers to go on with an attack that was cut off, and gives it up when the player does not answer.
#pragma once

#include "ui/ui_base.h"

class UncompletedCombatUI : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void OnUpdate() override;
  /// Whether a tap on the question's button would reach it.
  bool InSight() const;
  void GiveUp();

  Handle<Label> describe;
  Handle<Button> confirmButton, cancleButton;
  float timer_ = 0;
  BINDINGS(UncompletedCombatUI, describe, confirmButton, cancleButton)
};
