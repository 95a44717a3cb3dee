// The home screen of the player's guild.
#pragma once

#include "ui/ui_base.h"

enum class GuildUIEnum { Main };

class GuildUICtrl : public UIBase {
 public:
  void OnShow(GuildUIEnum tab);
};
