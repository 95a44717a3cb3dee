#include "base/pending.h"
#include "game/shop/binding_package_model.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/customize_activity_ui_ctrl.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_ui_ctrl.h"

PENDING void ShopModel::SaveCacheData() {}

PENDING void CustomizeActivityModel::Server_CreateCustomPackageHandler(
    const network::CreateCustomPackageResponse& push) {}

PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GetCanBuyNoviceBlindBox() { return {}; }
PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GoldBlindBoxData() { return {}; }
PENDING void CustomizeActivityUICtrl::OnShow(Ref<CustomizeActivitySqliteData> offer) {}
PENDING float CustomizeActivitySqliteData::RemainTime() const { return 0; }
PENDING int ShopModel::GetRedCount() { return {}; }
PENDING Loan<MapObject> ShopModel::BuyGoldBlindBoxItem(int diamonds) { return {}; }
PENDING Loan<MapObject> ShopModel::BuyNoviceBlindBoxItem(int diamonds) { return {}; }

PENDING void ShopUICtrl::OnShow(ShopType) {}
PENDING void ShopUICtrl::OnCreate() {}
PENDING void ShopUICtrl::OnShow() {}
PENDING void ShopUICtrl::OnUpdate() {}

PENDING void BindingPackageModel::Initialization() {}

#include "game/shop/vip_shop_ui_ctrl.h"
PENDING void VipShopUICtrl::OnAwake() {}
PENDING void VipShopUICtrl::OnUpdate() {}
PENDING void VipShopItem::OnAwake() {}
