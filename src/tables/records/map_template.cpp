/*
 * Gives a map template its JSON form: MapDataCache holds the lists whose element types have their
 * own forms above it.
 */
#include "tables/records/map_template.h"

#include "base/json_form.h"

JSON_FORM(MapGridGameData, x, y, se, sd, ld, hue, id, rot, lk)
JSON_FORM(DecorateClassData, local_x, local_y, layer, order, decorateIndex)
JSON_FORM(SentryTowerClassData, x, y, monsterId)
JSON_FORM(EntranceClassData, x, y, entranceId)
JSON_FORM(DefensiveClassData, x, y, onlyId)
JSON_FORM(MapDataCache, width, height, dataList, decList, stList, entranceList, defensiveList)
