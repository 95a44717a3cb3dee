/*
 * Ties the fields of dead land, locked areas, weather and nest rows to their JSON form.
 */
#include "tables/rows/world.h"

#include "base/json_form.h"

// The inherited `id` matters here: it is the rot value by which a cell finds its row.
JSON_FORM(DeadLandTableData, saturation, brightness, pureNeed, exp, mysteryLand, id)

JSON_FORM(MapUnlockTableData, type, purchaseId, freeUnlockLevel, monsterPower, gamerLevel, homeId, commentReward,
          barPos, specialItemsPos, area, activityTemplate, id)

JSON_FORM(WeatherTableData, weatherName, outputScenario, duration, intervalTime, weights, output, outputInterval,
          outputCount, windOutputSpeed, id)

JSON_FORM(NestTableData, playerLevel, recoveryNumber, recoveryTime, id)
