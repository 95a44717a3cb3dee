// Tells the player that the connection is lost, and offers to reconnect after a few seconds.
#pragma once

#include "ui/ui_base.h"

class ManualDisconnectUICtrl : public UIWindow {
 public:
  /// Shows the game connection's reason, and locks the button.
  void RefreshUI();
  void ShowReason(int errorCode);

  void OnCreate() override;

  Handle<Label> describe, reconnectText;
  Handle<Button> reconnectButton;
  /// The button's own picture, grey until it may be pressed.
  Handle<Image> reconnectImage;

 private:
  void OnUpdate() override;
  void Reconnect();

  /// Real seconds, since the game stands still meanwhile.
  float timer_ = 0;
  bool canClick_ = false;

  BINDINGS(ManualDisconnectUICtrl, describe, reconnectText, reconnectButton, reconnectImage)
};
