// The goods of the shops.
#pragma once

#include "tables/table_row.h"

/// A good of the resource store, the blind-box offers, a chapter's shop or the festival.
struct ShopTableData : TableDataBase {
  Nullable<Article> index;  // the good
  int type = 0;             // 2 resource store, 6 blind-box offer
  int unlockLevel = 0;      // on sale above this player level
  int price = 0;
  int priceLimit = 0;        // highest price; 0 for none
  int costIncrease = 0;      // added to the price by each earlier purchase
  int currency = 0;          // supply id
  int unlockNeedItemId = 0;  // listed only while this object is on the map
  int buyLimit = 0;          // novice offers and festival goods only
};
DECLARE_TABLE(Shop);

/// What the good costs after `bought` purchases. A `priceLimit` of 0 sets no cap.
inline int ShopPrice(const ShopTableData& good, int bought) {
  const int price = good.price + bought * good.costIncrease;
  return good.priceLimit > 0 && good.priceLimit < price ? good.priceLimit : price;
}

/// A good that the server may put into the limited-time shop.
struct TimedShopTableData : TableDataBase {
  int items = 0;       // object id
  int pos = 0;         // not read by the client
  int weight = 0;      // not read by the client
  int startLevel = 0;  // not read by the client
  int endLevel = 0;    // not read by the client
  int basePrice = 0;
  int currency = 0;          // supply id
  int costIncrease = 0;      // added to the price by each earlier purchase
  Nullable<Range> buyCount;  // not read by the client
  int needItemIndex = 0;     // not read by the client
};
DECLARE_TABLE(TimedShop);

/// A good that the server may put into the VIP shop.
struct RandomShopTableData : TableDataBase {
  int items = 0;       // item id
  int weight = 0;      // not read by the client
  int startLevel = 0;  // not read by the client
  int endLevel = 0;    // not read by the client
  int price = 0;
  int currency = 0;          // supply id
  Nullable<Range> buyCount;  // not read by the client
  int needItemIndex = 0;     // not read by the client
};
DECLARE_TABLE(RandomShop);

/// One possible content of a blind box. The server rolls these.
struct BlindBoxTableData : TableDataBase {
  int blindBoxId = 0;
  int objectId = 0;
  Nullable<Range> number;
  int lotteryWeight = 0;
  int notFound = 0;
  int mustFind = 0;
  int gamerLevel = 0;  // lowest player level
};
DECLARE_TABLE(BlindBox);

/// A good of the guild shop.
struct GuildShopTableData : TableDataBase {
  Nullable<Article> buyItem;
  Nullable<Article> basePrice;
};
DECLARE_TABLE(GuildShop);
