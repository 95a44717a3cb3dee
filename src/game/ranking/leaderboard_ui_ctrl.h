// The leaderboards.
#pragma once

#include "ui/ui_base.h"

enum class LeaderboardEnum { Self, Alliance };

class LeaderboardUICtrl : public UIBase {
 public:
  void OnShow(LeaderboardEnum board);
};
