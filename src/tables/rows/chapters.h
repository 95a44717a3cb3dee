// Merge chapters and fight levels. The two never share an id.
#pragma once

#include "tables/table_row.h"

/// A merge chapter. Ids run from 1.
struct LevelTableData : TableDataBase {
  int name = 0;             // text id
  int levelType = 0;        // 1 is the ordinary merge chapter
  int weatherType = 0;      // 1: it rains
  int finishCondition = 0;  // the goal object
  int needCount = 0;
  int gamerLevel = 0;                 // lowest player level
  NullableList<int> unlockLevelList;  // pairs of level kind (1 merge, 2 fight) and id
  NullableList<int> productList;      // Shop rows
  NullableList<int> taskList;         // at most three star tasks
  NullableList<Article> firstPassReward;
  NullableText freeRewardA;        // weighted output list, rolled once and granted twice
  Nullable<Range> freeRewardNumA;  // not read by the client
  NullableText freeRewardB;        // weighted output list, rolled three times
  Nullable<Range> freeRewardNumB;  // only its presence counts
  NullableText freeRewardC;        // weighted output list, rolled once per missing star
  Nullable<Range> freeRewardNumC;  // only its presence counts
  NullableText payReward;          // weighted output list of what diamonds can buy
  Nullable<Range> payRewardNum;
  NullableText windItems;  // weighted output list
  Nullable<Range> windOutputSpeed;
  Nullable<Range> windOutputInterval;
  Nullable<Range> windOutputCount;
  int guideTitle = 0;                   // not read by the client
  NullableList<std::string> guideIcon;  // not read by the client
  NullableList<int> guideTextList;      // not read by the client
  NullableText passLandGrowth;          // weighted output list of what grows on a win
  NullableText fileName;                // map template
  bool putIn = false;                   // listed on the chapter selection
  NullableList<int> cameraPos;          // x, y in the world
  NullableText grassType;               // not read by the client
};
DECLARE_TABLE(Level);

/// A hostile creature of the merge chapters. The id is the object's; times are seconds.
struct LevelEnemyTableData : TableDataBase {
  Nullable<Range> stayTime;  // idle time between decisions
  int breakEventRate = 0;    // weight of attacking
  int polluteEventRate = 0;  // weight of polluting
  int deadLandId = 0;        // what a polluted cell becomes
  int polluteTime = 0;
  Nullable<Range> attackDistance;
  float moveSpeed = 0;
  float bulletSpeed = 0;
  float bulletCd = 0;
  float originalAnimationDuration = 0;
  float attackForward = 0;
  int attackPower = 0;  // not read by the client
  int bulletId = 0;     // 0 is melee
};
DECLARE_TABLE(LevelEnemy);

/// Not read by the client.
struct LevelItemTableData : TableDataBase {
  NullableList<int> itemList;
  int triggerType = 0;
};
DECLARE_TABLE(LevelItem);

/// A fixed defence map to attack. Ids run from 1001 and name its map template.
struct FightLevelTableData : TableDataBase {
  int name = 0;           // text id
  int gamerLevel = 0;     // lowest player level
  int challengeTime = 0;  // seconds
  int needLightning = 0;
  int plunderCoin = 0;                // gold before the first fight
  NullableText imagePath;             // the defender's sprite in the atlas "DefensiveScene"
  int level = 0;                      // the defender's level
  NullableList<int> frontLevel;       // pairs of level kind and the id of a fight level to win first
  NullableList<int> unlockLevelList;  // not read by the client
  NullableText fileName;              // not read by the client
  NullableList<int> cameraPos;        // not read by the client
  bool putIn = false;                 // listed on the chapter selection
  int houseId = 0;                    // House row
  NullableList<int> battleArray;      // the fixed army of a guided level
  int blindBoxId = 0;                 // not read by the client
};
DECLARE_TABLE(FightLevel);
