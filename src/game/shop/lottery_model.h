// The lottery.
#pragma once

#include "base/event.h"

namespace LotteryModel {

inline Event<int> Event_LotteryRedDotRefresh;
bool HasFreeLottery();

/// Seconds until the next free draw.
float GetRemainingTime(int lotteryType);

}  // namespace LotteryModel
