// Activities, gift offers and reward passes.
#pragma once

#include "tables/table_row.h"

/// The reward of an activity. Row 1 is for binding the account.
struct ActivityRewardTableData : TableDataBase {
  int startLevel = 0;
  NullableList<Article> reward;
};
DECLARE_TABLE(ActivityReward);

/// Kind, layout and texts of a package that the server puts together.
struct ActivityTemplateTableData : TableDataBase {
  int title = 0;         // text id
  int description = 0;   // text id
  int templateType = 0;  // the layout; 5 looks like 1
  int activityType = 0;  // GiftType
  int levelLimit = 0;
  int duration = 0;                 // not read by the client
  int interval = 0;                 // not read by the client
  NullableList<Article> goodsJson;  // not read by the client
  int customA = 0;                  // not read by the client
  int customB = 0;                  // not read by the client
  int maxCount = 0;                 // not read by the client
  int vipExp = 0;                   // not read by the client
  float discount = 0;               // a fraction
  int rechargeCode = 0;             // ProductId row
  Nullable<Article> currency;       // absent: a plain buy button
  int originPrice = 0;              // not read by the client
};
DECLARE_TABLE(ActivityTemplate);

/// A task of the lucky tree: bring so many of one object.
struct LuckyTreeTaskTableData : TableDataBase {
  int taskType = 0;   // its reward: 1 food, 2 an object, 3 a monster
  bool rare = false;  // not read by the client
  Nullable<Article> needItem;
  int weight = 0;
  int openClass = 0;         // lowest player level
  int unlockNeedItemId = 0;  // codex entry that must be unlocked
};
DECLARE_TABLE(LuckyTreeTask);

/// A reward that the server attaches to a lucky-tree task.
struct LuckyTreeRewardTableData : TableDataBase {
  int rewardType = 0;  // not read by the client
  Nullable<Article> rewardItem;
  int weight = 0;  // not read by the client
};
DECLARE_TABLE(LuckyTreeReward);

/// A card of the merge-egg activity: a staged task that turns into an offer.
struct MergeEggActivityTableData : TableDataBase {
  NullableList<int> needNum;    // by stage
  int quality = 0;              // rarity of the objects that count
  NullableList<int> rewardNum;  // monsters paid, by stage
  int text = 0;                 // text id
  int goodsLevel = 0;
  int number = 0;  // goods per purchase
  int buyLimit = 0;
  int price = 0;  // diamonds
  int originalPrice = 0;
};
DECLARE_TABLE(MergeEggActivity);

/// A festival.
struct SpecialFestivalTableData : TableDataBase {
  int activityObjectType = 0;  // kind of its map objects
  NullableText currencyIcon;   // not read by the client
};
DECLARE_TABLE(SpecialFestival);

/// A level of the daily glory pass. The id is month * 100 + level.
struct DailyGloryRewardTableData : TableDataBase {
  int needScore = 0;  // to reach the next level; 0 on the last
  Nullable<Article> freeReward;
  NullableList<Article> payReward;
  NullableList<int> showReward;  // not read by the client
};
DECLARE_TABLE(DailyGloryReward);

/// A level of the level glory pass. Rows rise from player level 5.
struct LevelGloryRewardTableData : TableDataBase {
  int unlockLevel = 0;
  Nullable<Article> freeReward;
  NullableList<Article> rechargeReward;
};
DECLARE_TABLE(LevelGloryReward);
