// Covers the game with a turning icon while it reconnects by itself.
#pragma once

#include "ui/ui_base.h"

class AutoDisconnectUICtrl : public UIBase {
 public:
  void OnShow() override;
  void OnHide() override { tween_.Kill(); }

 private:
  void OnUpdate() override;

  Handle<Node> iconWifi;
  Tween tween_;

  BINDINGS(AutoDisconnectUICtrl, iconWifi)
};
