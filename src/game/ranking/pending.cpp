// Neutral bodies for what is not built yet.
#include "base/pending.h"
#include "game/ranking/leaderboard_ui_ctrl.h"
#include "game/ranking/rank_des_ui_ctrl.h"
PENDING void LeaderboardUICtrl::OnShow(LeaderboardEnum board) {}
PENDING void RankDesUICtrl::OnShow(int) {}
