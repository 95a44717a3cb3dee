/*
 * Ties the rows for buildings, traps, shop goods, areas and research to their JSON columns.
 * Columns that the client does not read are listed too, so the lists match the structs member for
 * member.
 */
#include "tables/rows/defence.h"

#include "base/json_form.h"

// innerRadius and attackDistance bound a ring: with 2 and 6, a target 1 cell away is out of reach
// and one 4 cells away is within it. damageStackIntervalTime counts hits, so at 5 ten hits fill
// two stages.
JSON_FORM(TowerTableData, describe, attackDistance, forwardSound, attackSound, destructSound, shootType,
          basicAttackPower, attackPower, attackPowerInterval, unitTimeDamage, mappingObject, innerRadius,
          highFrequencyAttack, canFollowAim, damageStackIntervalTime, attackTarget, bulletCd, originalAnimationDuration,
          attackForward, volumeRadius, attackPriority, bulletSpeed, houseBulletId, bulletId, bloodVolume,
          bloodVolumeInterval, skillId, protectedResourcesRatio, deathEffect, attackEffect, beAttackedEffect,
          deathOutput, beAttackedSound, id)

JSON_FORM(TrapTableData, describe, mappingObject, triggerRange, attackPower, attackPowerInterval, triggerTime,
          animationTime, effectiveTime, volumeRadius, skillId, id)

JSON_FORM(HouseTableData, volumeRadius, bloodVolume, coinReward, destructSound, deathEffect, attackEffect,
          beAttackedEffect, deathOutput, beAttackedSound, destructState, id)

JSON_FORM(DefensiveShopTableData, describe, objectId, type, houseLevel, price, currency, priceLimit, costIncrease,
          buyLimit, id)

JSON_FORM(DefensiveUnlockTableData, gamerLevel, area, barPos, id)

JSON_FORM(ResearchUpgradeTableData, targetId, consumeResource, researchTime, houseLevel, id)
