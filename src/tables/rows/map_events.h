// What objects do when tapped, merged, harvested or left alone. Each id is a map-object id, and having a row
// switches the behaviour on. Times are seconds; rates are per ten thousand; rolls.h has the open and closed counts.
#pragma once

#include "tables/table_row.h"

/// What a tap yields.
struct TapEventTableData : TableDataBase {
  int outputType = 0;                // 1 objects, 2 an amount of itemType, 3 both
  int itemType = 0;                  // supply id
  bool dynamicCount = false;         // not read by the client
  Nullable<Range> outputCount;       // amount of itemType; open count
  int showArrow = 0;                 // hint mode
  bool showTip = false;              // asks before yielding
  Nullable<Article> cost;            // price of unlocking, or of repairing a ruin
  float discount = 0;                // not read by the client
  int showReward = 0;                // not read by the client
  Nullable<Range> clickTimes;        // taps until used up
  int recordTimeType = 0;            // 1: the countdown stops while the game is closed
  Nullable<Range> cooldown;          // absent: never recharges
  bool scaleSmall = false;           // shrinks with each tap
  bool isDestroy = false;            // removed after the last tap
  Nullable<Range> mainOutputCount;   // closed count
  NullableText mainOutput;           // weighted output list
  Nullable<Range> otherOutputCount;  // open count
  NullableText otherOutput;          // weighted output list
  int extraOutputRate = 0;
  NullableText extraOutput;  // weighted output list
};
DECLARE_TABLE(TapEvent);

/// What a merge yields.
struct MergeEventTableData : TableDataBase {
  NullableList<int> mergeList;      // other objects that join the merge
  int targetId = 0;                 // the object a roll gives
  int discountItem = 0;             // offered in a special ball
  int specialTriggerRate = 0;       // chance of that offer
  int extraSpecialTriggerRate = 0;  // chance of a second one
  bool mustHaveOutput = false;      // an extra group comes with targetId, not instead of it
  int otherOutputRate = 0;          // chance that the extra groups are tried
  int extraRate1 = 0;
  Nullable<Range> extraItemCount1;  // open count
  NullableText extraItems1;         // weighted output list
  int extraRate2 = 0;
  Nullable<Range> extraItemCount2;
  NullableText extraItems2;
  int extraRate3 = 0;
  Nullable<Range> extraItemCount3;
  NullableText extraItems3;
};
DECLARE_TABLE(MergeEvent);

/// What an object places around itself.
struct SpawnEventTableData : TableDataBase {
  NullableText output;         // weighted output list
  int weatherId = 0;           // WeatherEnum; 0 switches the weather columns off
  NullableText weatherOutput;  // weighted output list
  Nullable<Range> outputCount;
  int spawnCount = 0;        // -1 is unlimited
  int recordTimeType = 0;    // 1: the countdown stops while the game is closed
  Nullable<Range> interval;  // absent: spawns only in its weather
  Nullable<Range> weatherInterval;
  int radius = 0;  // rings of cells; 0 is the whole map
  bool showProgressBar = false;
};
DECLARE_TABLE(SpawnEvent);

/// What creatures collect from an object.
struct HarvestEventTableData : TableDataBase {
  int recordTimeType = 0;          // 1: the countdown stops while the game is closed
  int harvestAtSameTime = 0;       // creatures at once
  int harvestCount = 0;            // -1 is unlimited
  int chargeTime = 0;              // 0: never recharges
  bool exhaustionDestroy = false;  // removed when used up
  NullableText output;             // weighted output list
  int harvestTime = 0;
  int harvestTip = 0;  // hint mode
};
DECLARE_TABLE(HarvestEvent);

/// A stock that builds up on a timer. Rows are sorted by id.
struct TimeEventTableData : TableDataBase {
  int chargeTime = 0;
  Nullable<Range> outputCount;  // size of one charge
  int resourcesOutput = 0;      // supply id
  NullableText output;          // weighted output list
  bool harvestTip = false;      // not read by the client
  int eventType = 0;            // 1: each collected unit yields an object of output
};
DECLARE_TABLE(TimeEvent);
