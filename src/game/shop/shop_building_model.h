// The goods of the defence map's shop building: bought for gold or diamonds, and placed on the map at once.
#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "game/map/model/map_fwd.h"
#include "network.pb.h"

struct DefensiveShopTableData;
class ShopBuildingItem;

/// One goods row.
struct ShopBuildingData {
  Ref<const DefensiveShopTableData> defensiveShopTableData;
  int remainingCount = 0;  ///< Bought so far, not what is left.
  bool isLock = false;
  bool isSellOut = false;
};

namespace ShopBuildingModel {

/// The list changed after a purchase.
inline Event<> Event_RefreshItemUI;

const std::vector<Ref<ShopBuildingData>>& DataList();
void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData);
/// The level that unlocks the goods.
int RequiredLevel(const DefensiveShopTableData& row);
/// Available goods first, then the locked, then the sold out, each keeping its order.
void SortList();
/// `callback` runs when the attempt ends: after the reply, or when nothing was sent.
void CheckCanBuy(const ShopBuildingItem& cell, std::function<void()> callback);
void Server_GetShopBuildingMessage(const Ref<ShopBuildingData>& goods, int spendCount, int diamonds,
                                   const std::vector<Point>& cells, std::function<void()> callback);

}  // namespace ShopBuildingModel
