// Purchases for real money: an order on the server, the store's payment, the check of its receipt, the reward.
// The model applies and shows the reward; a caller learns of the end only through the events.
#pragma once

#include <cstdint>
#include <vector>

#include "base/debug.h"
#include "base/event.h"
#include "base/ref.h"
#include "net/server_callback.h"
#include "recharge.pb.h"

struct ProductIdTableData;

struct PurchaseItem {
  recharge::RechargeItemType purchaseType = recharge::RechargeItemTypeNil;
  int purchaseTypeValue = 0;
  Ref<const ProductIdTableData> tableData;
  std::int64_t orderID = 0;  ///< 0 until the order has been created.
};

namespace PurchaseModel {

inline constexpr Debug::Logger purchaseDebug{"Purchase"};

/// One counter for each row of the Purchase table, in its order and for the current period.
inline Event<const std::vector<data::PurchaseItem>&> Event_GetNewPurchaseData;
/// The order's `type` and `value` are those that its caller gave.
inline Event<const recharge::OrderItemInfo&> Event_PurchaseComplete;
inline Event<> Event_PurchaseCancel;

/// Once in a run, at the first map.
void InitPurchaseModel();

/// `tableId` is a ProductId row.
void Purchase(recharge::RechargeItemType purchaseType, int purchaseTypeValue, int tableId);
/// For a row that costs nothing.
void FreePurchase(recharge::RechargeItemType purchaseType, int purchaseTypeValue, int tableId);
/// Asks for the counters.
void PurchaseGetData();
void EndPurchase(const std::string& msg = {});
/// Also stops settling tickets.
void CancelPurchase();

bool IsPurchasing();
bool IsRestoring();
bool CanStartPurchase();
const PurchaseItem& CurrentItem();

// The native layer's messages.

/// Settles the payments that were never verified, one after another.
void CheckTickets(const std::vector<std::int64_t>& orderIds);
void PurchaseFailed(const std::string& text);
/// The store has ended without a result.
void StoreClosed(const std::string& reason);
void PurchaseVerifyOrder(const std::string& orderID, const std::string& receipt);

/// The handler of a verified order, as a reply or as a push.
ServerCallback VerifyOrderCallBack();

}  // namespace PurchaseModel
