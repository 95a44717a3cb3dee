#include "base/pending.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/shop_model.h"

PENDING void ShopModel::SaveCacheData() {}

PENDING void CustomizeActivityModel::Server_CreateCustomPackageHandler(
    const network::CreateCustomPackageResponse& push) {}

PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GetCanBuyNoviceBlindBox() { return {}; }
PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GoldBlindBoxData() { return {}; }
