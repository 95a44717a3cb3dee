/*
 * Names the members that make up the JSON form of merge chapters, their enemies and items, and
 * fight levels, each list ending with the inherited id.
 */
#include "tables/rows/chapters.h"

#include "base/json_form.h"

// Shares several column names with FightLevelTableData, such as fileName and cameraPos, but the
// two lists are independent: a change to one does not reach the other.
JSON_FORM(LevelTableData, name, levelType, weatherType, finishCondition, needCount, gamerLevel, unlockLevelList,
          productList, taskList, firstPassReward, freeRewardA, freeRewardNumA, freeRewardB, freeRewardNumB, freeRewardC,
          freeRewardNumC, payReward, payRewardNum, windItems, windOutputSpeed, windOutputInterval, windOutputCount,
          guideTitle, guideIcon, guideTextList, passLandGrowth, fileName, putIn, cameraPos, grassType, id)

JSON_FORM(LevelEnemyTableData, stayTime, breakEventRate, polluteEventRate, deadLandId, polluteTime, attackDistance,
          moveSpeed, bulletSpeed, bulletCd, originalAnimationDuration, attackForward, attackPower, bulletId, id)

JSON_FORM(LevelItemTableData, itemList, triggerType, id)

JSON_FORM(FightLevelTableData, name, gamerLevel, challengeTime, needLightning, plunderCoin, imagePath, level,
          frontLevel, unlockLevelList, fileName, cameraPos, putIn, houseId, battleArray, blindBoxId, id)
