// Player levels, analytics events, languages, nicknames and sounds.
#pragma once

#include "tables/table_row.h"

/// A player level, which is the id. The last row is the cap.
struct RoleLevelTableData : TableDataBase {
  int needExp = 0;                    // to reach the next level
  int battleField = 0;                // army slots
  int donationSoilderLevelLimit = 0;  // highest level of a reinforcement
  int houseLevel = 0;                 // object id of the headquarters allowed
  int monsterNestLevel = 0;           // object id of the nest, and its Nest row
  int activityTemplate = 0;           // not read by the client
  int rebirthBlockLimit = 0;          // most obstacles on the defence map
};
DECLARE_TABLE(RoleLevel);

/// An analytics event.
struct GameAnlysisTableData : TableDataBase {
  int type = 0;            // bits 1, 2, 4, 8: the four destinations below
  bool firstTime = false;  // reported once per account
  NullableText analyticsSdk;
  NullableText facebook;
  NullableText google;
  NullableText attribution;
};
DECLARE_TABLE(GameAnlysis);

/// A language.
struct LanguageTableData : TableDataBase {
  int nameID = 0;                        // text id
  NullableText name;                     // its key in the text table
  NullableList<std::string> gamerLevel;  // texts to look for in the device's language
};
DECLARE_TABLE(Language);

/// Two halves of generated nicknames.
struct RandomNameTableData : TableDataBase {
  int type = 0;  // not read by the client
  NullableText firstName;
  NullableText lastName;
};
DECLARE_TABLE(RandomName);

/// A sound.
struct SoundTableData : TableDataBase {
  NullableText soundName;     // the clip
  NullableText soundComment;  // not read by the client
  bool loop = false;
  bool bgm = false;
  int maxCount = 0;  // most plays at once
  int type = 0;      // not read by the client
  bool is3DEffect = false;
};
DECLARE_TABLE(Sound);
