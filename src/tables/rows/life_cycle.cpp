/*
 * Lists the JSON members of the rows that govern withering, breaking, feeding, devouring and
 * regrowth.
 */
#include "tables/rows/life_cycle.h"

#include "base/json_form.h"

// liveTime and weatherId work as a pair: without liveTime an object withers only in its weather,
// so weatherId 0 then leaves it no countdown.
JSON_FORM(NaturalDeathTableData, liveTime, weatherId, weatherLiveTime, recordTimeType, outputCount, output,
          weatherDeathEffect, weatherOutput, id)

JSON_FORM(DestructEventTableData, volumeRadius, attackNumToKill, activeAttack, destructType, outputCount, output,
          otherOutputCount, otherOutput, id)

JSON_FORM(FeedEventTableData, consumable, targetProgress, mainObjectChange, output, outputCount, id)

JSON_FORM(DevourTableData, devourTarget, dragTarget, digestionTime, rainDigestionTime, outputType, itemType, itemNumber,
          outputCount, output, id)

JSON_FORM(RebirthBlockTableData, weight, playerLevel, id)

JSON_FORM(LifePowerDataTableData, value, id)
