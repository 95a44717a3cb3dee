// How every activity takes a price and pays a reward.
#pragma once

#include "game/common/com_util/rewards.h"

/// Tells the player of a shortage. Nothing is taken.
bool CheckCanPay(const Article& price);
void ReceiveAndShowReward(const data::RewardData& reward);
