// The long-running offers that the server defines. They are asked for at each login.
#pragma once

#include <string>
#include <vector>

#include "base/handle.h"
#include "base/ref.h"
#include "tables/article.h"

/// One package for a currency, a list of such, and one for real money.
enum class PermanentActivityType { DiamondA, DiamondB, Recharge };

/// What an offer sells.
struct PermanentActivityCommodity {
  int OnlyID = 0;  ///< Its position in the offer.
  std::vector<Article> articles;
  Article CurrentPrice;
  int OriginalPrice = 0;  ///< Only shown.
  int LimitPurchase = 0;
  int Purchased = 0;
};

struct PermanentActivityData {
  int OnlyID = 0;
  PermanentActivityType Type = PermanentActivityType::DiamondA;
  std::string Title;
  std::string Describe;
  int Timer = 0;  ///< Runs until the offer ends.
  bool Selected = false;
  /// Exactly one, unless the offer is a list.
  std::vector<Ref<PermanentActivityCommodity>> commoditys;
  // Of an offer for real money.
  int RechargeCode = 0;  ///< A ProductId row.
  float Discount = 0;    ///< A fraction.
};

namespace PermanentActivityModel {

/// The offers that the server wants listed, in its order.
const std::vector<Ref<PermanentActivityData>>& AllActivity();
void Clear();

/// Does nothing at the limit. Gives whether it has asked the server, and calls back once the goods are paid out.
bool BuyCommodity(const PermanentActivityData& offer, const Ref<PermanentActivityCommodity>& commodity,
                  Action onBought);
/// The server keeps the limit, and the count changes only at the next login.
void BuyRechargeOffer(const PermanentActivityData& offer);

}  // namespace PermanentActivityModel
