/*
 * Ties the fields of the five kinds of shop goods to their JSON form, one JSON_FORM per row
 * struct.
 */
#include "tables/rows/shops.h"

#include "base/json_form.h"

// `index` is an Article, the good itself, and not a number as its name suggests.
JSON_FORM(ShopTableData, index, type, unlockLevel, price, priceLimit, costIncrease, currency, unlockNeedItemId,
          buyLimit, id)

JSON_FORM(TimedShopTableData, items, pos, weight, startLevel, endLevel, basePrice, currency, costIncrease, buyCount,
          needItemIndex, id)

JSON_FORM(RandomShopTableData, items, weight, startLevel, endLevel, price, currency, buyCount, needItemIndex, id)

JSON_FORM(BlindBoxTableData, blindBoxId, objectId, number, lotteryWeight, notFound, mustFind, gamerLevel, id)

JSON_FORM(GuildShopTableData, buyItem, basePrice, id)
