// The base camp's ground, locked areas, weather and nest.
#pragma once

#include "tables/table_row.h"

/// One level of dead land. The id is the cell's rot value.
struct DeadLandTableData : TableDataBase {
  float saturation = 0;
  float brightness = 0;
  int pureNeed = 0;     // purification points that cure the cell
  int exp = 0;          // granted for the cure
  int mysteryLand = 0;  // 1: hides its object, and no merge may end on it
};
DECLARE_TABLE(DeadLand);

/// One seal-locked area of the base camp.
struct MapUnlockTableData : TableDataBase {
  int type = 0;        // 1 and 3 ordinary, 2 sold, 5 free from freeUnlockLevel
  int purchaseId = 0;  // Purchase row of a sold area
  int freeUnlockLevel = 0;
  int monsterPower = 0;               // lowest monster power of the camp
  int gamerLevel = 0;                 // lowest player level
  int homeId = 0;                     // not read by the client
  Nullable<Article> commentReward;    // not read by the client
  NullableList<int> barPos;           // x, y of the cell that carries the tip
  NullableList<int> specialItemsPos;  // x, y pairs of highlighted objects
  NullableList<int> area;             // x, y pairs
  int activityTemplate = 0;           // not read by the client
};
DECLARE_TABLE(MapUnlock);

/// One weather. The id is its WeatherEnum value.
struct WeatherTableData : TableDataBase {
  NullableText weatherName;        // not read by the client
  int outputScenario = 0;          // where it produces: 1 base camp, 2 chapter (bits)
  int duration = 0;                // seconds; 0 means 300
  Nullable<Range> intervalTime;    // seconds until the next change
  int weights = 0;                 // not read by the client
  NullableText output;             // weighted output list
  Nullable<Range> outputInterval;  // seconds between productions
  Nullable<Range> outputCount;
  Nullable<Range> windOutputSpeed;
};
DECLARE_TABLE(Weather);

/// One level of the monster nest. The id is the nest building's.
struct NestTableData : TableDataBase {
  Nullable<Range> playerLevel;
  int recoveryNumber = 0;  // recovery slots
  int recoveryTime = 0;    // seconds
};
DECLARE_TABLE(Nest);
