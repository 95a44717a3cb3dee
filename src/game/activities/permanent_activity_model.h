// The long-running offers that the server defines. They are asked for at each login.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/handle.h"
#include "base/ref.h"
#include "tables/article.h"

/// One package for a currency, a list of such, and one for real money.
enum class PermanentActivityType { DiamondA, DiamondB, Recharge };

/// What every offer has. The record of its kind is found by its id in the map of that kind.
struct PermanentActivityData {
  virtual ~PermanentActivityData() = default;

  int OnlyID = 0;
  std::string Title;
  std::string Describe;
  PermanentActivityType Type = PermanentActivityType::DiamondA;
  std::int64_t EndTimestamp = 0;
  /// It has a tab on the screen.
  bool Status = false;
  int Timer = 0;  ///< Runs until the offer ends.
  bool Selected = false;
};

/// A package for a currency.
struct PermanentActivityData_DiamondA : PermanentActivityData {
  std::vector<Article> articles;
  int LimitPurchase = 0;
  Article CurrentPrice;
  int OriginalPrice = 0;  ///< Only shown.
  int Purchased = 0;
};

/// One package of a list.
struct PermanentActivityData_DiamondB_Commodity {
  int OnlyID = 0;  ///< Its position in the list.
  std::vector<Article> articles;
  int OriginalPrice = 0;  ///< Only shown.
  Article CurrentPrice;
  int LimitPurchase = 0;
  int Purchased = 0;
};

/// A list of packages for a currency.
struct PermanentActivityData_DiamondB : PermanentActivityData {
  std::vector<Ref<PermanentActivityData_DiamondB_Commodity>> commoditys;
};

/// A package for real money.
struct PermanentActivityData_Recharge : PermanentActivityData {
  std::vector<Article> articles;
  int LimitPurchase = 0;
  int RechargeCode = 0;  ///< A ProductId row.
  float Discount = 0;    ///< A fraction.
  int Purchased = 0;
};

namespace PermanentActivityModel {

/// The offers that the server wants listed, in its order.
const std::vector<Ref<PermanentActivityData>>& AllActivity();
/// Every offer of each kind by its id, listed or not.
const std::map<int, Ref<PermanentActivityData_DiamondA>>& DiamondADic();
const std::map<int, Ref<PermanentActivityData_DiamondB>>& DiamondBDic();
const std::map<int, Ref<PermanentActivityData_Recharge>>& RechargeDic();
void Clear();

/// Each does nothing at the limit, or, with a toast, when the player cannot pay. They give whether they have asked
/// the server, and call back once the goods are paid out.
bool BuyDiamondA(const Ref<PermanentActivityData_DiamondA>& offer, Action onBought);
bool BuyDiamondBCommodity(const PermanentActivityData_DiamondB& offer,
                          const Ref<PermanentActivityData_DiamondB_Commodity>& commodity, Action onBought);
/// Books a purchase that the server has paid out: the price leaves the player's supplies.
void BuyDiamondAPackage(PermanentActivityData_DiamondA& offer);
void BuyDiamondBPackage(PermanentActivityData_DiamondB_Commodity& commodity);
/// The server keeps the limit, and the count changes only at the next login.
void BuyRechargeOffer(const PermanentActivityData_Recharge& offer);

}  // namespace PermanentActivityModel
