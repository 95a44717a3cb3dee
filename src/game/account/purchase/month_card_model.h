// The player's month cards.
#pragma once

namespace MonthCardModel {

bool HasSuperCard();

}  // namespace MonthCardModel
