// What can stand on a map and what the player can own.
#pragma once

#include "tables/table_row.h"

/// One object at one level. The id is objectType * 100 + level.
struct MapObjectTableData : TableDataBase {
  NullableText standbyName;       // designer's label
  NullableText currentName;       // designer's second label
  int name = 0;                   // text id
  int group = 0;                  // MapobjectGroupEnum
  NullableText illustrationType;  // not read by the client
  int handBookExp = 0;            // granted when the codex entry unlocks
  int handBookDiamond = 0;        // the codex entry's reward
  int objectType = 0;             // the kind; see ObjectKind
  int defensiveType = 0;          // CombatUnitEnum; 0 is no combat unit
  int mappingObject = 0;          // defence object that the codex entry grants
  int mappingOpenLevel = 0;       // player level from which that grant is announced
  NullableText typeName;          // not read by the client
  NullableList<int> targetTag;    // tags that tasks count
  int originalPrice = 0;          // list price in a monster package
  int discountPrice = 0;          // diamonds to take it out of a special ball
  NullableList<int> area;         // footprint: width, height
  bool save = false;              // a floating object that is stored
  int rarity = 0;                 // RarityEnum
  int showRarity = 0;             // not read by the client
  int level = 0;
  int describe = 0;        // text id
  int specialTerrain = 0;  // ground under it: 0 land, 1 water, 2 grass
  bool canDrag = false;    // false: never merges, never pushed aside
  bool haveSelectBox = false;
  bool haveFunctionalSelect = false;
  int salePrice = 0;  // gold on the base camp, diamonds on the chapter reward screen
  bool canSale = false;
  bool ensureSale = false;  // selling asks first
  bool canDelete = false;
  bool deleteSale = false;             // deleting asks first
  bool bottomShadow = false;           // not read by the client
  bool limitedTimePaidObject = false;  // a special ball
  bool initLock = false;               // starts locked; its TapEvent row holds the price
  bool detachGrid = false;             // floats, bound to no cell
  bool putIn = false;                  // a monster that is in play
  int objectIdentification = 0;        // ObjectIdentification
  int appearParticle = 0;              // not read by the client
  int idleAnimation = 0;               // 3: plays the idle offset loop
  NullableText UIIcon;                 // a blind box's sprite in the atlas "BaseCamp"
};
DECLARE_TABLE(MapObject);

/// One object kind as the codex shows it. The id is the kind.
struct ItemTypeTableData : TableDataBase {
  int name = 0;                // text id
  int handbookType = 0;        // 0 not in the codex, 1 monster, 2 miracle, 3 other, 4 defence
  int handbookDisplay = 0;     // object whose sprite is the tab icon
  int mapObjectType = 0;       // defence-map kind that mirrors this one
  NullableList<int> itemList;  // the kind's objects, lowest first
  int number = 0;              // not read by the client
};
DECLARE_TABLE(ItemType);

/// Replaces an old object id when the map editor loads a template.
struct IdChangeTableData : TableDataBase {
  int newId = 0;
};
DECLARE_TABLE(IdChange);

/// An object that appears by chance. The id is the object's.
struct NonObjectTableData : TableDataBase {
  int maxDailyFreeOutput = 0;  // not read by the client
  int way = 0;                 // not read by the client
  int chance = 0;              // per ten thousand
  Nullable<Range> num;         // not read by the client
  int startLevel = 0;          // not read by the client
};
DECLARE_TABLE(NonObject);

/// A currency. The id is its value in the schema's Variable enumeration.
struct VariableTableData : TableDataBase {
  NullableText variableName;  // not read by the client
  int name = 0;               // text id
  int describe = 0;           // text id
  int quality = 0;            // RarityEnum
};
DECLARE_TABLE(Variable);

/// A weighted output list that other lists refer to.
struct LootTableData : TableDataBase {
  NullableText outputItems;
};
DECLARE_TABLE(Loot);

/// A blocked word, compared exactly.
struct WordBlockListTableData : TableDataBase {
  NullableText content;
};
DECLARE_TABLE(WordBlockList);

/// A numbered game constant; see game_constants.h.
struct ConstValueTableData : TableDataBase {
  int value = 0;
};
DECLARE_TABLE(ConstValue);
