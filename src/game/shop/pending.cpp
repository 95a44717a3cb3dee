#include "base/pending.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_ui_ctrl.h"

PENDING void ShopModel::SaveCacheData() {}

PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GetCanBuyNoviceBlindBox() { return {}; }
PENDING Ref<ShopUIResourceBuyMsg> ShopModel::GoldBlindBoxData() { return {}; }
PENDING int ShopModel::GetRedCount() { return {}; }
PENDING Loan<MapObject> ShopModel::BuyGoldBlindBoxItem(int diamonds) { return {}; }
PENDING Loan<MapObject> ShopModel::BuyNoviceBlindBoxItem(int diamonds) { return {}; }

PENDING void ShopUICtrl::OnShow(ShopType) {}
PENDING void ShopUICtrl::OnCreate() {}
PENDING void ShopUICtrl::OnShow() {}
PENDING void ShopUICtrl::OnUpdate() {}

#include "game/shop/vip_shop_ui_ctrl.h"
PENDING void VipShopUICtrl::OnAwake() {}
PENDING void VipShopUICtrl::OnUpdate() {}
PENDING void VipShopItem::OnAwake() {}
