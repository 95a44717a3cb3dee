// The player's two month cards, and how long they still run.
#pragma once

#include <chrono>
#include <cstdint>

#include "config.pb.h"

namespace MonthCardModel {

// A card that these find ended is forgotten.
bool HasNormalCard();
bool HasSuperCard();
bool HasMothlyCard();

/// 0 without a card; negative for one that has ended and is not yet forgotten.
std::int64_t GetRemainingSeconds(config::MonthCardType type);
std::chrono::seconds GetRemainingTime(config::MonthCardType type);

/// Records a card that the server has granted.
void BuyMonthCard(config::MonthCardType type);

}  // namespace MonthCardModel
