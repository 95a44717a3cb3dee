// What comes back by the clock: the free matches of the day, and the chances of the star reward.
#pragma once

#include "network.pb.h"

namespace BattleModel {

const data::FreeMatchData& FreeMath();
void LoadFreeMatchData(const network::GetLoginDataResponse& serverData);
/// Refills the free matches, for a new super month card.
void UpdateFreeMatchData();
void UseFreeMatches();
void ClearFreeMatchData();

struct StarRewardConfig {
  int interval;  ///< Seconds between two chances.
  int maximum;   ///< The most chances held at once.
  int starsNeeded;
};
StarRewardConfig GetTheRewardConfig();
const data::PVPStarsReward& RewardData();
/// The timer that adds the next chance.
int DailyRewardRefreshTimer();
void LoadDailyReward(const network::GetLoginDataResponse& serverData);
bool CheckCanReceiveReward();
/// Takes the record that follows a claim.
void ReceiveDailyReward(const data::PVPStarsReward& next);
void ClearDailyReward();

/// Counts the stars of a settled attack, if a chance is held.
void AddStars(int stars);
/// The stars of the last attack, and whether the attack screen has yet to animate them.
int CurrentStars();
bool NeedShowStarAnimation();
void PlayStarAnimation();

}  // namespace BattleModel
