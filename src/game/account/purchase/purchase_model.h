// Purchases for real money.
#pragma once

#include "base/event.h"
#include "net/server_callback.h"
#include "recharge.pb.h"

namespace PurchaseModel {
bool IsPurchasing();
/// The handler of a verified order, as a reply or as a push.
ServerCallback VerifyOrderCallBack();

void InitPurchaseModel();
inline Event<const recharge::OrderItemInfo&> Event_PurchaseComplete;
inline Event<const std::vector<data::PurchaseItem>&> Event_GetNewPurchaseData;
void Purchase(recharge::RechargeItemType type, int value, int productId);

}  // namespace PurchaseModel
