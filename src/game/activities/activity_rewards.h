// What every activity does with a reward that the server has granted.
#pragma once

#include "game/common/com_util/rewards.h"

inline void ReceiveAndShowReward(const data::RewardData& reward) {
  ComUtil::ReceiveServerReward(reward);
  ComUtil::ShowGainNewObjectUI(reward);
}
