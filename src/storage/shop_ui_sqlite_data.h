// The shop's cache row: what the resource store offers on each map, and how often each good was bought.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/cache_table.h"
#include "tables/records/progress_records.h"
#include "tables/rows/shops.h"

/// One row, key 0. The `offer` arguments are the Shop rows on sale on the map in question, which the shop model knows.
class ShopUISqliteData {
 public:
  using PurchaseList = std::vector<ShopUIResourceBuyMsg>;
  using Offer = TableRows<ShopTableData>;

  struct Checked {
    PurchaseList list;
    bool hasNews = false;
  };

  ShopUISqliteData() = default;
  /// Starts with the list of the current map if that is the base camp or a chapter and offers anything.
  ShopUISqliteData(int key, int mapIndex, const Offer& offer);

  /// From map index to the JSON text of its PurchaseList. Changes reach the column only through ConvertData.
  OrderedMap<int, std::string>& BuyResourceDic();
  /// Call before writing the row.
  void ConvertData();

  /// The base camp's list. Goods offered since it was stored are appended and are news, but are not stored here.
  Checked StartCheckBaseCamp(const Offer& offer);
  /// A chapter's list. It is news, and is stored, when the chapter is met for the first time.
  Checked StartCheckLevel(int mapIndex, const Offer& offer);

  int id = 0;
  std::string buyFourMsg;
  int foodLotteryCount = 0;
  int holyWaterCount = 0;
  std::string resourceBuyMsg;  // the dictionary as JSON, so each list is encoded twice

 private:
  std::optional<OrderedMap<int, std::string>> buyResourceDic_;
};
using SqliteMgr_ShopUI = CacheTable<ShopUISqliteData>;
