// What the shop model's source files share among themselves.
#pragma once

#include "game/app/game_state.h"
#include "game/shop/shop_model.h"
#include "recharge.pb.h"

namespace ShopModel::detail {

bool InState(GameState state);
/// Diamond replacement, the rule of every currency purchase: with `diamondCount` above 0 the request names all of the
/// currency that the player holds and the diamonds, else the price.
void FillPrice(network::ShopBuyItemEvent& event, int currency, int price, int diamondCount);
/// Takes locally what `FillPrice` names.
void TakePrice(const network::ShopBuyItemEvent& event);
/// Where bought objects land.
Vec3 CameraPosition();
/// One object, with the popup, placed at the camera.
OutputReturnData PlaceBought(int id, int count, bool popup);

// The resource store.
void InitBlindBoxes();
void LoadCache();
void OnMapLoadResourceStore();
void CheckResourcesShopData();
void Event_ExitChapterHandler();
/// The base camp's offers, for the gift-pack page's diamond blind box.
const std::vector<Ref<ShopUIResourceBuyMsg>>& BaseCampList();

// The gift packs.
void ClearGiftPacks();
/// After a login no reply is awaited any more.
void ForgetMonthCardRequest();
void AddDiamondBlindBox(const ShopUIResourceBuyMsg& offer);
void Event_GetNewPurchaseDataHandler(const std::vector<data::PurchaseItem>& items);
void Event_PurchaseCompleteHandler(const recharge::OrderItemInfo& order);

// The VIP shop.
void ClearVip();

}  // namespace ShopModel::detail
