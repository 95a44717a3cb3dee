/*
 * Turns the icon from showing to hiding with one endless tween, which is killed and replaced when
 * the dialog is shown again.
 */
#include "ui/dialogs/auto_disconnect_ui_ctrl.h"

#include "engine/input/input.h"

REGISTER_COMPONENT(AutoDisconnectUICtrl)

void AutoDisconnectUICtrl::OnShow() {
  constexpr float kTurnSeconds = 1;
  tween_.Kill();
  // Each loop adds a full turn, so the next starts at the same angle, and linear easing keeps the
  // speed even where they meet.
  tween_ = Tweens::LocalRotate(iconWifi, {0, 0, -360}, kTurnSeconds, RotateMode::Add)
               .SetEase(Ease::Linear)
               .SetLoops(Tween::kForever)
               .SetUnscaled();
}

void AutoDisconnectUICtrl::OnUpdate() {
  if (Input::GetKeyDown(Key::Space)) OnShow();
}
