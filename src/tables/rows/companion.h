// The companion's food, lines and emoticons, and the skins of objects.
#pragma once

#include "tables/table_row.h"

/// A skin.
struct SkinTableData : TableDataBase {
  int itemId = 0;      // the object that wears it
  int skinName = 0;    // text id
  int unlockType = 0;  // 1 default, 2 sold, 3 from an activity
  int speedupFactory = 0;
  Nullable<Article> recoveryPrice;  // not read by the client
  NullableText skeletonName;        // not read by the client
  Nullable<Article> cost;
};
DECLARE_TABLE(Skin);

/// Something that the companion eats. The id is the object's.
struct PetsDevourTableData : TableDataBase {
  int addFeed = 0;  // progress of the eating bar
};
DECLARE_TABLE(PetsDevour);

/// A line that the companion says. The id is its text id.
struct PetsTipTableData : TableDataBase {
  int needLevel = 0;
};
DECLARE_TABLE(PetsTip);

/// An emoticon.
struct PetsEmoticonTableData : TableDataBase {
  int name = 0;        // not read by the client
  int unlockType = 0;  // 1 with the skin, 2 from needLevel, 3 always
  int needLevel = 0;
  int skin = 0;
  int description = 0;              // text id
  Nullable<Article> recoveryPrice;  // not read by the client
};
DECLARE_TABLE(PetsEmoticon);
