// The buildings, shop, areas and research of the defence map. Combat columns have the units of combat.h.
#pragma once

#include "tables/table_row.h"

/// A building that takes damage in battle, whether it shoots or not. The id is the object's; rows are sorted by it.
struct TowerTableData : TableDataBase {
  int describe = 0;  // not read by the client
  double attackDistance = 0;
  int forwardSound = 0;                 // at the start of an attack
  int attackSound = 0;                  // at the hit
  int destructSound = 0;                // not read by the client
  int shootType = 0;                    // not read by the client
  NullableList<int> basicAttackPower;   // damage of a hit, by target kind
  NullableList<int> attackPower;        // skill power, by target kind
  Nullable<Range> attackPowerInterval;  // not read by the client
  int unitTimeDamage = 0;               // not read by the client
  int mappingObject = 0;                // not read by the client
  double innerRadius = 0;               // targets nearer than this are out of reach
  bool highFrequencyAttack = false;     // attacks continuously, with growing damage
  bool canFollowAim = false;            // false: the bullet deals no damage of its own
  int damageStackIntervalTime = 0;      // hits in each damage stage, not a time
  int attackTarget = 0;                 // targets of one ranged attack
  double bulletCd = 0;                  // length of the attack cycle
  double originalAnimationDuration = 0;
  double attackForward = 0;  // from the start of an attack to its hit
  double volumeRadius = 0;
  int attackPriority = 0;  // CombatUnitEnum bits of the preferred targets
  double bulletSpeed = 0;
  int houseBulletId = 0;                // bullet outside the battle simulation; 0 is melee
  int bulletId = 0;                     // bullet in battle; 0 is melee
  int bloodVolume = 0;                  // hit points
  Nullable<Range> bloodVolumeInterval;  // not read by the client
  NullableList<int> skillId;            // tried in this order
  double protectedResourcesRatio = 0;   // not read by the client
  NullableList<std::string> deathEffect;
  NullableText attackEffect;
  NullableText beAttackedEffect;
  NullableText deathOutput;  // weighted output list; the object is left where the defender fell
  int beAttackedSound = 0;
};
DECLARE_TABLE(Tower);

/// One trap at one level. The id is the object's; rows are sorted by it.
struct TrapTableData : TableDataBase {
  int describe = 0;       // not read by the client
  int mappingObject = 0;  // not read by the client
  double triggerRange = 0;
  NullableList<int> attackPower;        // skill power, by target kind
  Nullable<Range> attackPowerInterval;  // not read by the client
  double triggerTime = 0;               // warning between waking and attacking
  double animationTime = 0;             // length of the attack
  double effectiveTime = 0;             // from the start of the attack to its hit
  double volumeRadius = 0;
  NullableList<int> skillId;  // tried in this order
};
DECLARE_TABLE(Trap);

/// The base camp building at one level. The id is the object's; rows are sorted by it.
struct HouseTableData : TableDataBase {
  float volumeRadius = 0;
  int bloodVolume = 0;  // hit points
  int coinReward = 0;   // gold it holds for an attacker
  int destructSound = 0;
  NullableList<std::string> deathEffect;
  NullableText attackEffect;
  NullableText beAttackedEffect;
  NullableText deathOutput;  // weighted output list; the object is left where the defender fell
  int beAttackedSound = 0;
  NullableList<int> destructState;  // not read by the client
};
DECLARE_TABLE(House);

/// A good of the shop building. Ids run from 101 without gaps.
struct DefensiveShopTableData : TableDataBase {
  int describe = 0;            // not read by the client
  Nullable<Article> objectId;  // the object and how many one purchase places
  int type = 0;                // not read by the client
  int houseLevel = 0;          // object id of the base camp that unlocks it
  int price = 0;
  int currency = 0;      // supply id
  int priceLimit = 0;    // not read by the client
  int costIncrease = 0;  // not read by the client
  int buyLimit = 0;
};
DECLARE_TABLE(DefensiveShop);

/// A seal-locked area. Ids run from 1 in unlock order.
struct DefensiveUnlockTableData : TableDataBase {
  int gamerLevel = 0;        // lowest player level
  NullableList<int> area;    // x, y pairs
  NullableList<int> barPos;  // x, y of the cell that carries the tip
};
DECLARE_TABLE(DefensiveUnlock);

/// A research step. The id is the building before the research.
struct ResearchUpgradeTableData : TableDataBase {
  int targetId = 0;  // the building after it
  Nullable<Article> consumeResource;
  int researchTime = 0;  // seconds
  int houseLevel = 0;    // object id of the lowest base camp that allows it
};
DECLARE_TABLE(ResearchUpgrade);
