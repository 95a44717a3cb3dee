// Monsters, skills and bullets. Distances are cells, speeds position units (3 to a cell) a second, times seconds.
// A list "by target kind" holds ten values, indexed by the bit number of the target's CombatUnitEnum.
#pragma once

#include "tables/table_row.h"

/// One monster at one level. The id is the object's.
struct MonsterTableData : TableDataBase {
  NullableText monsterName;  // not read by the client
  int grade = 0;             // the level shown
  int quality = 0;
  int attackPriority = 0;               // CombatUnitEnum bits of the preferred targets
  int specialPerformance = 0;           // CombatUnitEnum bits of the targets that get "attack2"
  int monsterStrength = 0;              // action points on the base camp
  int monsterPower = 0;                 // counts towards seal locks
  int soldierNumber = 0;                // units it fields
  int bloodVolume = 0;                  // hit points
  Nullable<Range> bloodVolumeInterval;  // not read by the client
  NullableList<int> basicAttackPower;   // damage of a hit, by target kind
  NullableList<int> attackPower;        // skill power, by target kind
  Nullable<Range> attackPowerInterval;  // not read by the client
  double bulletCd = 0;                  // length of the attack cycle
  int unitTimeDamage = 0;               // not read by the client
  double originalAnimationDuration = 0;
  double attackForward = 0;  // from the start of an attack to its hit
  double moveSpeed = 0;
  double attackDistance = 0;
  int classification = 0;  // number of its class icon
  int shootType = 0;       // not read by the client
  int attackTarget = 0;    // targets of one ranged attack
  double bulletSpeed = 0;
  bool canFollowAim = false;  // false: the bullet deals no damage of its own
  double patrolRadius = 0;
  double viewRadius = 0;
  double volumeRadius = 0;
  int houseBulletId = 0;                        // bullet outside the battle simulation; 0 is melee
  int pvpBulletId = 0;                          // bullet in battle; 0 is melee
  NullableList<int> skillId;                    // tried in this order
  NullableList<double> wallBeatingConsumption;  // path cost of a wall, by wall level - 1
  int attackSound = 0;                          // at the hit
  int dismountSound = 0;                        // when deployed
  int forwardSound = 0;                         // at the start of an attack
  NullableList<std::string> deathEffect;
  NullableText attackEffect;
  NullableText beAttackedEffect;
  NullableText deathOutput;  // weighted output list; the object is left where the defender fell
  int beAttackedSound = 0;
};
DECLARE_TABLE(Monster);

/// A break-through recipe. The id is the monster that breaks through.
struct MonsterBreakthroughTableData : TableDataBase {
  int targetMonster = 0;
  NullableList<Article> consumeResource;  // supplies
  int needCreatureNumber = 0;             // monsters consumed
};
DECLARE_TABLE(MonsterBreakthrough);

/// A skill of a monster, tower or trap.
struct SkillTableData : TableDataBase {
  int skillTargeType = 0;  // not read by the client
  double skillRange = 0;
  int skillEffect = 0;  // 1, 5, 6, 8 damage; 7 damage and hold; 2 revive; 3 split; 4 summon
  int delaySound = 0;
  int releaseSound = 0;
  double skillDuration = 0;
  double interval = 0;  // between repeats within the duration
  double skillDelayTime = 0;
  double disappearTime = 0;
  int triggerTime = 0;              // an event: 1 death, 2 hurt, 3 hit moment, 4 bullet arrives
  NullableList<double> skillValue;  // parameters of the effect
  bool canRepeatTrigger = false;    // false: only while its owner has released no skill
};
DECLARE_TABLE(Skill);

/// A bullet, shown by the asset "Bullet_" + id.
struct BulletTableData : TableDataBase {
  int type = 0;  // not read by the client
  int hitSound = 0;
  NullableText hitEffect;
  int skillName = 0;         // not read by the client
  int skillDescription = 0;  // not read by the client
  NullableText sound;        // not read by the client
  float hitPointOffset = 0;  // height of the aim point, as a factor of the target's body offset
};
DECLARE_TABLE(Bullet);

/// Not read by the client.
struct AttackTableData : TableDataBase {
  int onlineDuration = 0;
};
DECLARE_TABLE(Attack);

/// Not read by the client.
struct ShieldTableData : TableDataBase {
  int shieldTime = 0;
};
DECLARE_TABLE(Shield);
