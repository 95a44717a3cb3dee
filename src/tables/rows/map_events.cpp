/*
 * Declares which members of the tap, merge, spawn, harvest and timer rows take part in their JSON
 * form. The five types share the map-object id as key, so one object can have a row in several of
 * these tables.
 */
#include "tables/rows/map_events.h"

#include "base/json_form.h"

// extraOutputRate is per ten thousand, so 2500 is a 25% chance. Absent and zero differ for
// cooldown, which is why it is nullable: absent means no recharge.
JSON_FORM(TapEventTableData, outputType, itemType, dynamicCount, outputCount, showArrow, showTip, cost, discount,
          showReward, clickTimes, recordTimeType, cooldown, scaleSmall, isDestroy, mainOutputCount, mainOutput,
          otherOutputCount, otherOutput, extraOutputRate, extraOutput, id)

JSON_FORM(MergeEventTableData, mergeList, targetId, discountItem, specialTriggerRate, extraSpecialTriggerRate,
          mustHaveOutput, otherOutputRate, extraRate1, extraItemCount1, extraItems1, extraRate2, extraItemCount2,
          extraItems2, extraRate3, extraItemCount3, extraItems3, id)

JSON_FORM(SpawnEventTableData, output, weatherId, weatherOutput, outputCount, spawnCount, recordTimeType, interval,
          weatherInterval, radius, showProgressBar, id)

JSON_FORM(HarvestEventTableData, recordTimeType, harvestAtSameTime, harvestCount, chargeTime, exhaustionDestroy, output,
          harvestTime, harvestTip, id)

JSON_FORM(TimeEventTableData, chargeTime, outputCount, resourcesOutput, output, harvestTip, eventType, id)
