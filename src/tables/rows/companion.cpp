/*
 * Names the members that skin, food, line and emoticon rows exchange with JSON, the inherited id
 * included.
 */
#include "tables/rows/companion.h"

#include "base/json_form.h"

JSON_FORM(SkinTableData, itemId, skinName, unlockType, speedupFactory, recoveryPrice, skeletonName, cost, id)

JSON_FORM(PetsDevourTableData, addFeed, id)

JSON_FORM(PetsTipTableData, needLevel, id)

JSON_FORM(PetsEmoticonTableData, name, unlockType, needLevel, skin, description, recoveryPrice, id)
