/*
 * Binds the combat row structs to JSON by naming their members, with the inherited id last. A new
 * column needs both a struct member and an entry in the list here.
 */
#include "tables/rows/combat.h"

#include "base/json_form.h"

// A target whose CombatUnitEnum value is 4 has bit number 2, so it takes entry 2 of
// basicAttackPower and attackPower. A level 3 wall likewise takes entry 2 of
// wallBeatingConsumption.
JSON_FORM(MonsterTableData, monsterName, grade, quality, attackPriority, specialPerformance, monsterStrength,
          monsterPower, soldierNumber, bloodVolume, bloodVolumeInterval, basicAttackPower, attackPower,
          attackPowerInterval, bulletCd, unitTimeDamage, originalAnimationDuration, attackForward, moveSpeed,
          attackDistance, classification, shootType, attackTarget, bulletSpeed, canFollowAim, patrolRadius, viewRadius,
          volumeRadius, houseBulletId, pvpBulletId, skillId, wallBeatingConsumption, attackSound, dismountSound,
          forwardSound, deathEffect, attackEffect, beAttackedEffect, deathOutput, beAttackedSound, id)

JSON_FORM(MonsterBreakthroughTableData, targetMonster, consumeResource, needCreatureNumber, id)

JSON_FORM(SkillTableData, skillTargeType, skillRange, skillEffect, delaySound, releaseSound, skillDuration, interval,
          skillDelayTime, disappearTime, triggerTime, skillValue, canRepeatTrigger, id)

JSON_FORM(BulletTableData, type, hitSound, hitEffect, skillName, skillDescription, sound, hitPointOffset, id)

JSON_FORM(AttackTableData, onlineDuration, id)

JSON_FORM(ShieldTableData, shieldTime, id)
