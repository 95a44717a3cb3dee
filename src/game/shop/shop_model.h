// The goods of the shops.
#pragma once

#include "base/ref.h"

struct ShopUIResourceBuyMsg {
  int index = 0;  ///< The shop row.
  int buyCount = 0;
};

namespace ShopModel {
void SaveCacheData();

/// The first novice box that has not reached its limit, if any.
Ref<ShopUIResourceBuyMsg> GetCanBuyNoviceBlindBox();
Ref<ShopUIResourceBuyMsg> GoldBlindBoxData();

}  // namespace ShopModel
