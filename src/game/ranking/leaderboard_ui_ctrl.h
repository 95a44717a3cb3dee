// The leaderboards.
#pragma once

#include "game/ranking/leaderboard_model.h"
#include "ui/ui_base.h"

class LeaderboardUICtrl : public UIBase {
 public:
  void OnShow(LeaderboardEnum board);
};
