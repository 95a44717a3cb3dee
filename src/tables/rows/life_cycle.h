// How objects wither, break, feed, devour and regrow. Times are seconds.
#pragma once

#include "tables/table_row.h"

/// An object that withers. The id is the object's.
struct NaturalDeathTableData : TableDataBase {
  Nullable<Range> liveTime;  // absent: withers only in its weather
  int weatherId = 0;         // WeatherEnum; 0 switches the weather columns off
  Nullable<Range> weatherLiveTime;
  int recordTimeType = 0;  // 1: the countdown stops while the game is closed
  Nullable<Range> outputCount;
  NullableText output;              // weighted output list
  bool weatherDeathEffect = false;  // shows the remaining-life bar
  NullableText weatherOutput;       // weighted output list
};
DECLARE_TABLE(NaturalDeath);

/// An object that can be attacked until it breaks. The id is the object's.
struct DestructEventTableData : TableDataBase {
  float volumeRadius = 0;
  int attackNumToKill = 0;    // hits on the map, hit points in battle
  bool activeAttack = false;  // creatures attack it unasked
  int destructType = 0;       // who attacks: 1 chapter enemies, 2 the player's creatures
  Nullable<Range> outputCount;
  NullableText output;  // weighted output list
  Nullable<Range> otherOutputCount;
  NullableText otherOutput;  // weighted output list
};
DECLARE_TABLE(DestructEvent);

/// An object that turns into its output once fed. The id is the object's.
struct FeedEventTableData : TableDataBase {
  NullableList<int> consumable;  // pairs of food id and the progress it adds
  int targetProgress = 0;
  int mainObjectChange = 0;  // not read by the client
  NullableText output;       // weighted output list
  Nullable<Range> outputCount;
};
DECLARE_TABLE(FeedEvent);

/// One devourer and one object that it swallows. The first row of a pair decides.
struct DevourTableData : TableDataBase {
  int devourTarget = 0;  // the object swallowed
  int dragTarget = 0;    // the devourer
  int digestionTime = 0;
  int rainDigestionTime = 0;   // not read by the client
  int outputType = 0;          // 1 objects, 2 an amount of itemType, 3 both
  int itemType = 0;            // supply id
  Nullable<Range> itemNumber;  // amount of itemType
  Nullable<Range> outputCount;
  NullableText output;  // weighted output list
};
DECLARE_TABLE(Devour);

/// An obstacle that regrows on the defence map. The id is the object's.
struct RebirthBlockTableData : TableDataBase {
  int weight = 0;
  int playerLevel = 0;  // lowest player level
};
DECLARE_TABLE(RebirthBlock);

/// A kind of purification particle. The id is the object's.
struct LifePowerDataTableData : TableDataBase {
  int value = 0;  // power that one particle carries
};
DECLARE_TABLE(LifePowerData);
