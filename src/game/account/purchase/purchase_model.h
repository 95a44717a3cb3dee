// Purchases for real money.
#pragma once

#include "net/server_callback.h"

namespace PurchaseModel {
bool IsPurchasing();
/// The handler of a verified order, as a reply or as a push.
ServerCallback VerifyOrderCallBack();

void InitPurchaseModel();

}  // namespace PurchaseModel
