/*
 * Gives the level, analytics, language, name and sound rows their JSON members.
 */
#include "tables/rows/player.h"

#include "base/json_form.h"

// Spellings such as donationSoilderLevelLimit are the member names, so renaming one means changing
// struct and list together.
JSON_FORM(RoleLevelTableData, needExp, battleField, donationSoilderLevelLimit, houseLevel, monsterNestLevel,
          activityTemplate, rebirthBlockLimit, id)

JSON_FORM(GameAnlysisTableData, type, firstTime, analyticsSdk, facebook, google, attribution, id)

JSON_FORM(LanguageTableData, nameID, name, gamerLevel, id)

JSON_FORM(RandomNameTableData, type, firstName, lastName, id)

JSON_FORM(SoundTableData, soundName, soundComment, loop, bgm, maxCount, type, is3DEffect, id)
