/*
 * Ties the fields of the package, store product, lottery and video reward rows to their JSON form,
 * one JSON_FORM per row struct.
 */
#include "tables/rows/purchases.h"

#include "base/json_form.h"

// The field names are those of the struct, in its order. `id` comes last and is not declared
// there: it is inherited from TableDataBase.
JSON_FORM(PurchaseTableData, productName, name, type, typeName, productIcon, tag, tagName, diamondCount, continueDays,
          dailyReward, priceText, originalPriceText, discount, productId, limitBuyCount, vipExp, reward, unlock, id)

JSON_FORM(ProductIdTableData, priceText, priceCN, priceUS, googlePlayProductId, iOSProductId, otherProductId, id)

JSON_FORM(VipTableData, needVipExp, id)

JSON_FORM(LotteryTableData, objectId, rarity, lotteryWeight, luckyRewardWeight, minimumLotteryTimes, needItemIndex,
          startLevel, endLevel, id)

JSON_FORM(LotteryLimitTableData, quality, id)

JSON_FORM(LotteryProbabilityDisplayTableData, cMonsterProbability, bMonsterProbability, aMonsterProbability,
          sMonsterProbability, id)

JSON_FORM(AdChestRewardTableData, mainReward, mainRewardNum, extraReward, extraRewardNum, id)

JSON_FORM(FloatingAdRewardTableData, reward, weight, group, id)
