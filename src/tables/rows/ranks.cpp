/*
 * Ties the fields of the ladder steps and leaderboard bands, with their inherited `id`, to their
 * JSON form.
 */
#include "tables/rows/ranks.h"

#include "base/json_form.h"

JSON_FORM(RankTableData, rankName, rankRange, name, needTrophy, replacementCost, blindBoxId, coinBlindBoxId,
          settlementCup, fiveStarAward, AIMatchRate, AICount, smallMineInventoryRatio, mediumMineInventoryRatio,
          bigMineInventoryRatio, id)

JSON_FORM(RankingRewardsTableData, rankingRange, id)
