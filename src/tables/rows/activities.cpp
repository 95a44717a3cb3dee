/*
 * Names the members that make up the JSON form of each activity, offer and pass row. Every list
 * ends with the id inherited from TableDataBase.
 */
#include "tables/rows/activities.h"

#include "base/json_form.h"

// The lists here also keep the columns that the client does not read, so a row's form covers its
// whole struct.
JSON_FORM(ActivityRewardTableData, startLevel, reward, id)

JSON_FORM(ActivityTemplateTableData, title, description, templateType, activityType, levelLimit, duration, interval,
          goodsJson, customA, customB, maxCount, vipExp, discount, rechargeCode, currency, originPrice, id)

JSON_FORM(LuckyTreeTaskTableData, taskType, rare, needItem, weight, openClass, unlockNeedItemId, id)

JSON_FORM(LuckyTreeRewardTableData, rewardType, rewardItem, weight, id)

JSON_FORM(MergeEggActivityTableData, needNum, quality, rewardNum, text, goodsLevel, number, buyLimit, price,
          originalPrice, id)

JSON_FORM(SpecialFestivalTableData, activityObjectType, currencyIcon, id)

JSON_FORM(DailyGloryRewardTableData, needScore, freeReward, payReward, showReward, id)

JSON_FORM(LevelGloryRewardTableData, unlockLevel, freeReward, rechargeReward, id)
