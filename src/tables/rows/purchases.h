// Paid packages, the lottery and the rewards of videos.
#pragma once

#include "tables/table_row.h"

/// A package. The id is type * 100 + its number.
struct PurchaseTableData : TableDataBase {
  int productName = 0;       // not read by the client
  NullableText name;         // not read by the client
  int type = 0;              // 1 month card; 2, 3, 4 daily, weekly, monthly; 5 once; 6, 7 diamonds
  NullableText typeName;     // not read by the client
  NullableText productIcon;  // not read by the client
  int tag = 0;               // not read by the client
  int tagName = 0;           // not read by the client
  int diamondCount = 0;
  int continueDays = 0;  // days shown on a month card
  NullableList<Article> dailyReward;
  int priceText = 0;          // text id; 0 marks a free package
  int originalPriceText = 0;  // not read by the client
  float discount = 0;         // share of the price paid; 0 shows no badge
  int productId = 0;          // ProductId row; 0 is free
  int limitBuyCount = 0;
  int vipExp = 0;  // not read by the client
  NullableList<Article> reward;
  int unlock = 0;  // not read by the client
};
DECLARE_TABLE(Purchase);

/// A store product. The id is its recharge code.
struct ProductIdTableData : TableDataBase {
  int priceText = 0;  // text id
  float priceCN = 0;  // yuan
  float priceUS = 0;  // dollars
  NullableText googlePlayProductId;
  NullableText iOSProductId;                 // not read by the client
  NullableList<std::string> otherProductId;  // not read by the client
};
DECLARE_TABLE(ProductId);

/// Not read by the client.
struct VipTableData : TableDataBase {
  int needVipExp = 0;
};
DECLARE_TABLE(Vip);

/// A monster of the lottery pool. The server draws.
struct LotteryTableData : TableDataBase {
  int objectId = 0;
  int rarity = 0;               // not read by the client
  int lotteryWeight = 0;        // not read by the client
  int luckyRewardWeight = 0;    // not read by the client
  int minimumLotteryTimes = 0;  // not read by the client
  int needItemIndex = 0;        // not read by the client
  int startLevel = 0;           // not read by the client
  int endLevel = 0;             // not read by the client
};
DECLARE_TABLE(Lottery);

/// Not read by the client.
struct LotteryLimitTableData : TableDataBase {
  int quality = 0;
};
DECLARE_TABLE(LotteryLimit);

/// The odds shown for one monster level, as fractions of 1. The id is the level.
struct LotteryProbabilityDisplayTableData : TableDataBase {
  float cMonsterProbability = 0;
  float bMonsterProbability = 0;
  float aMonsterProbability = 0;
  float sMonsterProbability = 0;
};
DECLARE_TABLE(LotteryProbabilityDisplay);

/// One video chest. The client only counts the rows.
struct AdChestRewardTableData : TableDataBase {
  NullableText mainReward;
  Nullable<Range> mainRewardNum;
  NullableText extraReward;
  Nullable<Range> extraRewardNum;
};
DECLARE_TABLE(AdChestReward);

/// A reward of the advertising balloon. The server rolls these.
struct FloatingAdRewardTableData : TableDataBase {
  Nullable<Article> reward;
  int weight = 0;
  int group = 0;
};
DECLARE_TABLE(FloatingAdReward);
