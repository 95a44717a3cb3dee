// The lottery.
#pragma once

#include "base/event.h"

namespace LotteryModel {

inline Event<int> Event_LotteryRedDotRefresh;
bool HasFreeLottery();

}  // namespace LotteryModel
