// The goods of the shops.
#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "game/map/model/map_fwd.h"

struct ShopUIResourceBuyMsg {
  int index = 0;  ///< The shop row.
  int buyCount = 0;
};

namespace ShopModel {
void SaveCacheData();

/// The first novice box that has not reached its limit, if any.
Ref<ShopUIResourceBuyMsg> GetCanBuyNoviceBlindBox();
Ref<ShopUIResourceBuyMsg> GoldBlindBoxData();
inline Event<int> Event_RedDotCountChange;
inline Event<> Event_BuyResourceSuccess;
int GetRedCount();
/// Both pay, place the box and report. They give the box, if one was placed.
Loan<MapObject> BuyGoldBlindBoxItem(int diamonds);
Loan<MapObject> BuyNoviceBlindBoxItem(int diamonds);

}  // namespace ShopModel
