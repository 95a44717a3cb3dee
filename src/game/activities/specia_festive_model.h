// The festival, at which objects of one kind are exchanged for coins, and the coins for goods.
#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "base/point.h"
#include "game/map/model/map_fwd.h"

struct ShopTableData;
namespace data {
class RewardData;
}

enum class SpeciaFestiveUIType { Shop, Exchange };

struct SpeciaFestiveShopData {
  Ref<const ShopTableData> data;
  int buyCount = 0;
};

struct SpeciaFestiveExchangeData {
  int exchangeId = 0;
  int objectLevel = 0;
  int coins = 0;  ///< For one object.
};

struct SpeciaFestiveData {
  std::vector<Ref<SpeciaFestiveShopData>> shopList;
  std::vector<Ref<SpeciaFestiveExchangeData>> exchangeList;
};

namespace SpeciaFestiveModel {

/// The tab that the screen shows.
inline SpeciaFestiveUIType type = SpeciaFestiveUIType::Exchange;

/// With that tab, when what it shows has changed.
inline Event<SpeciaFestiveUIType> Event_RefreshUI;
inline Event<> Event_SpeciaFestiveGoldChanged;

/// Both lists are empty until the festival has opened.
const SpeciaFestiveData& Data();
/// The extra objects that merges have given today, and their limit.
int SameDayCount();
int SameDayMaxCount();

/// The festival's coins.
int ExchangeCount();
void AddExchangeGold(int count);

/// The object type that is exchanged.
int ExchangeType();
void AddSpeciaFestiveMapObject(Loan<MapObject> object);
void RemoveSpeciaFestiveMapObject(Loan<MapObject> object);
/// The first festival object of that level on the map, or none.
Loan<MapObject> HasDesignatedLevel(int level);
/// After every merge while the festival is open. No merge gives an extra object.
inline void CheckAndOutPutSpeciaFestiveMapObject(int /*mergeId*/, Point /*point*/) {}

// Neither changes anything before the server has agreed.
/// Runs with the reward once the server has agreed.
using RewardCallback = std::function<void(const data::RewardData&)>;
/// Hands the festival object on that cell in for that many coins.
void RequestFestivalExchange(Point cell, int objectId, int coins, RewardCallback completion);
/// Buys a good of the festival shop at that price in coins.
void RequestShopBuyItem(int shopId, int price, RewardCallback completion);
void ExchangeObject(const Ref<SpeciaFestiveExchangeData>& entry);
void BuyObject(const Ref<SpeciaFestiveShopData>& entry);

}  // namespace SpeciaFestiveModel
