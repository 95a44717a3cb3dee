/*
 * Keeps a purchase list per map as JSON text in a dictionary, which is itself JSON text in
 * resourceBuyMsg. The dictionary is parsed on first use and from then on changed in memory, so
 * ConvertData has to run before the row is written. The check methods return the stored list or
 * build one from the offer.
 */
#include "storage/shop_ui_sqlite_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/debug.h"
#include "base/json.h"

namespace {

constexpr int kBaseCampIndex = 0;

// A good with unlockLevel 0 gets the animation flag at once, one with level 3 does not; fields not
// named here keep their defaults.
ShopUISqliteData::PurchaseList Unbought(const ShopUISqliteData::Offer& offer) {
  ShopUISqliteData::PurchaseList list;
  for (const auto& good : offer) {
    list.push_back({.index = good->id, .unLockAnimation = good->unlockLevel < 1, .lockLevel = good->unlockLevel});
  }
  return list;
}

template <class T>
T ParseOrEmpty(const std::string& text) {
  // Empty and unreadable text both give an empty value, but the unreadable one is logged.
  if (text.empty()) return {};
  try {
    return FromJson<T>(text);
  } catch (const JsonError& error) {
    Debug::LogError(fmt::format("ShopUITable: resourceBuyMsg cannot be read: {}", error.what()));
    return {};
  }
}

}  // namespace

ShopUISqliteData::ShopUISqliteData(int key, int mapIndex, const Offer& offer) : id(key) {
  if (mapIndex >= kBaseCampIndex && !offer.empty()) {
    PurchaseList list = Unbought(offer);
    // Off the base camp every flag becomes true; at index 0 the values from Unbought stand.
    for (ShopUIResourceBuyMsg& good : list) good.unLockAnimation |= mapIndex != kBaseCampIndex;
    BuyResourceDic()[mapIndex] = ToJson(list);
  }
  ConvertData();
}

OrderedMap<int, std::string>& ShopUISqliteData::BuyResourceDic() {
  // After this first parse, a new value assigned to resourceBuyMsg is no longer noticed.
  if (!buyResourceDic_) buyResourceDic_ = ParseOrEmpty<OrderedMap<int, std::string>>(resourceBuyMsg);
  return *buyResourceDic_;
}

void ShopUISqliteData::ConvertData() { resourceBuyMsg = ToJson(BuyResourceDic()); }

ShopUISqliteData::Checked ShopUISqliteData::StartCheckBaseCamp(const Offer& offer) {
  PurchaseList list = StartCheckLevel(kBaseCampIndex, offer).list;
  // With goods 1 and 2 stored and 1, 2, 3 on offer, good 3 is appended and 3 > 2 makes it news. On
  // the first call StartCheckLevel has just stored the whole offer, so nothing is missing and
  // there is no news.
  const size_t known = list.size();
  for (const ShopUIResourceBuyMsg& good : Unbought(offer)) {
    if (std::ranges::find(list, good.index, &ShopUIResourceBuyMsg::index) == list.end()) list.push_back(good);
  }
  const bool hasNews = list.size() > known;
  return {std::move(list), hasNews};
}

ShopUISqliteData::Checked ShopUISqliteData::StartCheckLevel(int mapIndex, const Offer& offer) {
  if (const std::string* stored = BuyResourceDic().Find(mapIndex)) return {ParseOrEmpty<PurchaseList>(*stored), false};
  PurchaseList list = Unbought(offer);
  BuyResourceDic()[mapIndex] = ToJson(list);
  return {std::move(list), true};
}
