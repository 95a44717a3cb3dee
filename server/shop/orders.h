// What can be ordered for real money. The order commands keep owner and status, and grant each order once.
#pragma once

#include <functional>

#include "recharge.pb.h"
#include "server/core/user.h"

namespace Orders {

struct Goods {
  /// Refuses an order that may not be placed: a wrong product, or `StatusPurchaseCountLimit`.
  std::function<void(User&, const recharge::OrderItemInfo&)> check;
  /// The order has been paid, so this should not refuse.
  std::function<data::RewardData(User&, const recharge::OrderItemInfo&)> grant;
};

/// For a feature's set-up. Orders of a kind that nobody sells are refused.
void Sell(recharge::RechargeItemType kind, Goods goods);

}  // namespace Orders
