/*
 * Maps object, kind, currency, loot, blocked word and constant rows to JSON through their member
 * names, ending each list with the id from TableDataBase.
 */
#include "tables/rows/items.h"

#include "base/json_form.h"

// The id packs two other columns: objectType 12 at level 3 is 12 * 100 + 3 = 1203. Changing
// objectType or level alone breaks that relation, and a level of 100 would run into the next kind.
JSON_FORM(MapObjectTableData, standbyName, currentName, name, group, illustrationType, handBookExp, handBookDiamond,
          objectType, defensiveType, mappingObject, mappingOpenLevel, typeName, targetTag, originalPrice, discountPrice,
          area, save, rarity, showRarity, level, describe, specialTerrain, canDrag, haveSelectBox, haveFunctionalSelect,
          salePrice, canSale, ensureSale, canDelete, deleteSale, bottomShadow, limitedTimePaidObject, initLock,
          detachGrid, putIn, objectIdentification, appearParticle, idleAnimation, UIIcon, id)

JSON_FORM(ItemTypeTableData, name, handbookType, handbookDisplay, mapObjectType, itemList, number, id)

JSON_FORM(IdChangeTableData, newId, id)

JSON_FORM(NonObjectTableData, maxDailyFreeOutput, way, chance, num, startLevel, id)

JSON_FORM(VariableTableData, variableName, name, describe, quality, id)

JSON_FORM(LootTableData, outputItems, id)

JSON_FORM(WordBlockListTableData, content, id)

JSON_FORM(ConstValueTableData, value, id)
