// Orders, from their creation through the store's receipt to the reward.

#include "server/shop/orders.h"

#include "server/feature.h"

namespace {

using recharge::OrderItemInfo;
/// An order is stored as the answer to a question about it: its item and its status.
using Order = recharge::RestoreOrderResponse;

// A local static is built on first use, so a feature may call Sell during set-up whatever the
// order in which the source files are initialised.
std::map<recharge::RechargeItemType, Orders::Goods>& GoodsByKind() {
  static std::map<recharge::RechargeItemType, Orders::Goods> goods;
  return goods;
}

// Fails the request when no feature sells the item's kind. Place calls this first, so such an
// order takes no id and leaves nothing in the store.
const Orders::Goods& GoodsOf(const OrderItemInfo& item) {
  const auto found = GoodsByKind().find(item.type());
  Require(found != GoodsByKind().end(), network::StatusFailed);
  return found->second;
}

// A reference, so Place writes the owner through it. RestoreOrder reads 0 as an order that nobody
// owns.
int64_t& OwnerOf(int64_t orderId) { return Store::Number("order owner", orderId); }

// The owner is compared before the order is looked up, so an order of another user or of nobody
// fails here.
Order& OwnOrder(const User& user, int64_t orderId) {
  Require(OwnerOf(orderId) == user.Id(), network::StatusFailed);
  return Store::Get<Order>(orderId);
}

int64_t Place(User& user, const OrderItemInfo& item) {
  // Runs before an id is taken, so that a refused item does not become an order.
  GoodsOf(item).check(user, item);
  const int64_t orderId = Store::NextId("order");
  OwnerOf(orderId) = user.Id();
  Order& order = Store::Get<Order>(orderId);
  *order.mutable_order() = item;
  order.set_orderstatus(recharge::OrderStatusWait);
  return orderId;
}

// Paid and free orders both end here, and this is where the goods are granted.
recharge::VerificationResponse Fulfil(User& user, int64_t orderId) {
  Order& order = OwnOrder(user, orderId);
  // Only a finished order is refused. A cancelled one passes, since its payment may still arrive.
  Require(order.orderstatus() != recharge::OrderStatusFinish, network::StatusFailed);
  // Set before the grant, so a second call for the same order stops at the check above.
  order.set_orderstatus(recharge::OrderStatusFinish);
  // An identifier without a product row adds nothing to the total, but its goods are still granted
  // below.
  if (const auto product = TableDataMgr::TryGetSingleProductIdTableData(order.order().identifier())) {
    auto& purchases = user.Record<data::UserPurchaseData>();
    purchases.set_totalrecharge(purchases.totalrecharge() + product->priceCN);
    purchases.set_lastbuytime(ServerTime::Now());
  }
  recharge::VerificationResponse reply;
  reply.set_orderid(orderId);
  *reply.mutable_order() = order.order();
  *reply.mutable_rewarddata() = GoodsOf(order.order()).grant(user, order.order());
  return reply;
}

recharge::CreateOrderResponse CreateOrder(User& user, const recharge::CreateOrderEvent& event) {
  Require(TableDataMgr::TryGetSingleProductIdTableData(event.order().identifier()), network::StatusFailed);
  recharge::CreateOrderResponse reply;
  reply.set_orderid(Place(user, event.order()));
  return reply;
}

// Places and fulfils in one step. No receipt is asked for on this path, so only the diamond item
// with identifier 0 may take it.
recharge::VerificationResponse TakeFreeOrder(User& user, const recharge::CreateOrderEvent& event) {
  Require(event.order().type() == recharge::RechargeItemTypeDiamond && event.order().identifier() == 0,
          network::StatusFailed);
  return Fulfil(user, Place(user, event.order()));
}

/// A cancelled order can still turn out to be paid.
void CancelOrder(User& user, const recharge::CancelOrderEvent& event) {
  Order& order = OwnOrder(user, event.orderid());
  // A finished order must stay finished: marked as cancelled, it would pass the check in Fulfil
  // and be granted again.
  Require(order.orderstatus() != recharge::OrderStatusFinish, network::StatusFailed);
  order.set_orderstatus(recharge::OrderStatusCancelled);
}

/// There is no store to ask, so any receipt is believed.
recharge::VerificationResponse VerifyOrder(User& user, const recharge::VerificationEvent& event) {
  Require(!event.receipt().empty(), network::StatusFailed);
  return Fulfil(user, event.orderid());
}

// Unlike the other commands, this answers for an order that is not the user's own: the flag is
// true if somebody else owns it and false if nobody does.
Order RestoreOrder(User& user, const recharge::RestoreOrderEvent& event) {
  const int64_t owner = OwnerOf(event.orderid());
  if (owner == user.Id()) return Store::Get<Order>(event.orderid());
  Order reply;
  reply.set_useridnotsame(owner != 0);
  return reply;
}

recharge::GetPurchaseDataResponse GetPurchaseData(User& user) {
  const auto& purchases = user.Record<data::UserPurchaseData>();
  recharge::GetPurchaseDataResponse reply;
  *reply.mutable_list() = purchases.list();
  reply.set_levelglory(purchases.levelglory());
  reply.set_totalrecharge(purchases.totalrecharge());
  return reply;
}

}  // namespace

// A second call for the same kind replaces the earlier goods.
void Orders::Sell(recharge::RechargeItemType kind, Goods goods) { GoodsByKind()[kind] = std::move(goods); }

SERVER_FEATURE(Orders) {
  OnCommand(cmd::PurchaseCreateOrder, CreateOrder);
  OnCommand(cmd::PurchaseCancelOrder, CancelOrder);
  OnCommand(cmd::PurchaseRestoreOrder, RestoreOrder);
  OnCommand(cmd::PurchaseVerifyOrder, VerifyOrder);
  OnCommand(cmd::PurchaseGetData, GetPurchaseData);
  OnCommand(cmd::PurchaseFreePurchase, TakeFreeOrder);
  if (!IsDeveloperServer()) return;
  // The store confirms a payment by itself: the order is granted, and the client hears of it on the chat connection.
  OnUserControl("store-pays", [](User& user, const Json& arguments) {
    user.Push(cmd::PurchaseActivePushRewardResponse, Fulfil(user, arguments["orderId"].AsInt64()));
  });
}
