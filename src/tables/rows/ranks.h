// The PVP ladder.
#pragma once

#include "tables/table_row.h"

/// One step of the ladder. The id is tier * 100 + step; rows rise by trophies.
struct RankTableData : TableDataBase {
  NullableText rankName;                     // not read by the client
  int rankRange = 0;                         // number of the tier's icon
  int name = 0;                              // not read by the client
  Nullable<Range> needTrophy;                // both ends included
  Nullable<Article> replacementCost;         // price of skipping an opponent
  int blindBoxId = 0;                        // not read by the client
  int coinBlindBoxId = 0;                    // what the gold blind-box offer gives
  int settlementCup = 0;                     // not read by the client
  NullableList<Article> fiveStarAward;       // items of the star reward
  int AIMatchRate = 0;                       // not read by the client
  int AICount = 0;                           // not read by the client
  Nullable<Range> smallMineInventoryRatio;   // not read by the client
  Nullable<Range> mediumMineInventoryRatio;  // not read by the client
  Nullable<Range> bigMineInventoryRatio;     // not read by the client
};
DECLARE_TABLE(Rank);

/// A band of leaderboard places.
struct RankingRewardsTableData : TableDataBase {
  Nullable<Range> rankingRange;
};
DECLARE_TABLE(RankingRewards);
