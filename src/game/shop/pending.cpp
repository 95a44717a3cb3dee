/*
 * Defines lifecycle methods of ShopUICtrl, VipShopUICtrl and VipShopItem with empty bodies, each
 * marked PENDING.
 */
#include "base/pending.h"
#include "game/shop/shop_ui_ctrl.h"

PENDING void ShopUICtrl::OnShow(ShopType) {}
PENDING void ShopUICtrl::OnCreate() {}
PENDING void ShopUICtrl::OnShow() {}
PENDING void ShopUICtrl::OnUpdate() {}

#include "game/shop/vip_shop_ui_ctrl.h"
PENDING void VipShopUICtrl::OnAwake() {}
PENDING void VipShopUICtrl::OnUpdate() {}
PENDING void VipShopItem::OnAwake() {}
