// The small dialogs that tell of a change of membership, or ask before one.
#pragma once

#include "ui/ui_base.h"

class JoinGuildSuccessUICtrl : public UIWindow {
 public:
  void OnShow(const std::string& guildName);
};
