// A map template: what the map editor saves and the map loaders lay out.
#pragma once

#include <string>

#include "base/json_fwd.h"
#include "base/nullable.h"

/// One cell. In every layer 0 means that there is nothing.
struct MapGridGameData {
  int x = 0;
  int y = 0;
  int se = 0;   // sea terrain
  int sd = 0;   // sand terrain
  int ld = 0;   // 1: land
  int hue = 0;  // variant of the land tile
  int id = 0;   // the object on the cell
  int rot = 0;  // level of dead land
  int lk = 0;   // number of the seal lock

  bool HasEntity() const { return id > 0; }
};
DECLARE_JSON_FORM(MapGridGameData);

struct DecorateClassData {
  float local_x = 0;
  float local_y = 0;
  std::string layer = "Default";  // sorting layer; "FloatingCanvas" is among the clouds
  int order = 0;
  int decorateIndex = 0;  // shows the template numbered one higher
};
DECLARE_JSON_FORM(DecorateClassData);

/// The monster mounted on the sentry tower of a cell.
struct SentryTowerClassData {
  int x = 0;
  int y = 0;
  int monsterId = 0;
};
DECLARE_JSON_FORM(SentryTowerClassData);

/// An object that stands at a position in map space instead of on a cell.
struct EntranceClassData {
  float x = 0;
  float y = 0;
  int entranceId = 0;
};
DECLARE_JSON_FORM(EntranceClassData);

/// The instance number of the object on a cell. x and y are whole numbers.
struct DefensiveClassData {
  float x = 0;
  float y = 0;
  int onlyId = 0;
};
DECLARE_JSON_FORM(DefensiveClassData);

struct MapDataCache {
  int width = 0;
  int height = 0;
  NullableList<MapGridGameData> dataList;  // in any order
  NullableList<DecorateClassData> decList;
  NullableList<SentryTowerClassData> stList;
  NullableList<EntranceClassData> entranceList;
  NullableList<DefensiveClassData> defensiveList;  // absent for the base camp
};
DECLARE_JSON_FORM(MapDataCache);
