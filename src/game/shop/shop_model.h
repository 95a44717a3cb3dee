// The goods of every store of the shop screen: the limited-time shop, the resource store with the blind-box offers,
// the gift packs and diamond store with the month cards, and the VIP shop. The server owns the offers and counts; a
// currency purchase is applied here at once and then reported.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/debug.h"
#include "base/event.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "data.pb.h"
#include "game/map/model/map_fwd.h"
#include "network.pb.h"
#include "tables/records/progress_records.h"

struct OutputReturnData;
struct PurchaseTableData;
struct RandomShopTableData;
struct ShopTableData;
struct TimedShopTableData;

/// The pages of the shop screen.
enum class ShopType {
  None = 0,
  BuyFourStore = 1,
  ResourceStore = 2,
  GiftPackCardStore = 3,
  DiamondStore = 4,
  VIPStore = 5
};

/// One offer of the limited-time shop. Its count rises in place, so that every holder sees it.
using LimitShopItem = data::LimitShopItem;

/// The limited-time shop: slots 1 to 4 are the paid offers, 5 the free reward.
struct LimitShopData {
  std::map<uint32_t, Ref<LimitShopItem>> list;
  std::int64_t expireTime = 0;  ///< Server seconds at which the server replaces it.

  static Ref<LimitShopData> From(const data::LimitShopData& wire);
};

enum class GiftPackType {
  DiamondBlindBox = 0,
  MonthlyCard = 1,
  DailyGiftPack = 2,
  WeeklyGiftPack = 3,
  MonthlyGiftPack = 4,
  OneTimeGiftBag = 5
};

/// One offer of the gift-pack page or of the diamond store.
struct GiftPackStoreData {
  Ref<const PurchaseTableData> data;  ///< None for the diamond blind box.
  GiftPackType type = GiftPackType::DiamondBlindBox;
  int index = 0;  ///< The Purchase row; for the diamond blind box the Shop row.
  std::int64_t remainTime = 0;
  int remainTimer = 0;
  int buyCount = 0;  ///< In the current period.
  int gear = 1;      ///< 2 for the super month card.
  bool showInformation = false;

  bool IsSoldOut() const;
};

/// One offer of the VIP shop.
struct VipShopData {
  int id = 0;  ///< The RandomShop row.
  int purchasedCount = 0;
  int maxCount = 0;
  Ref<const RandomShopTableData> data;
};

namespace ShopModel {

inline constexpr Debug::Logger shopDebug{"Shop"};

/// Cell backgrounds by rarity, 0 to 5.
extern const std::array<Color, 6> vipRarity1Color;
extern const std::array<Color, 6> vipRarity2Color;

// The events, raised on the main thread.

/// The base camp's shop button.
inline Event<int> Event_RedDotCountChange;
/// The gift-pack tab.
inline Event<int> Event_GiftPackRedDotCountChange;
inline Event<> Event_BuyFourSuccess;
inline Event<> Event_BuyResourceSuccess;
inline Event<> Event_BuyBlindBoxSuccess;
inline Event<> Event_RefreshPurchaseData;
inline Event<> Event_VipShopRefreshSuccess;
inline Event<> Event_VipShopRefreshTimeOverHandler;

/// The shop part of the login data; none after logout. Its limited-time shop lives in `BuyFourData`.
std::optional<data::ShopData>& shopData();

// The limited-time shop.

Ref<LimitShopData> BuyFourData();
/// Slot 5 first, then 1 to 4; a slot that the server left out is not listed.
const std::vector<Ref<LimitShopItem>>& BuyFourDataList();
int BuyFourRefreshTimer();
/// `index` is the slot: 1 to 4 for the paid offers, 5 for the free reward. `diamondCount` above 0 replaces the missing
/// currency. Only an offer of the current shop is bought.
void BuyFourStore(uint32_t index, const Ref<LimitShopItem>& buyData, int diamondCount);
/// Paid offers that are not sold out.
int CanBuyFourCount();
/// The slot of an offer of the current shop; 0 for any other.
uint32_t SlotOf(const Ref<LimitShopItem>& item);
void Server_RefreshBuyFourStoreData();
int LimitPrice(const LimitShopItem& item);
/// Fills the placement fields of a purchase from what the placement did.
network::ShopBuyItemEvent& AddShopBuyItemEventCommonData(network::ShopBuyItemEvent& event,
                                                         const OutputReturnData& output);

int GetRedCount();
void RefreshRedDot();

// The resource store and the blind-box offers.

/// Of the current map.
const std::vector<Ref<ShopUIResourceBuyMsg>>& ShopUIResourceBuyMsgList();
Ref<ShopUIResourceBuyMsg> GoldBlindBoxData();
const std::vector<Ref<ShopUIResourceBuyMsg>>& NoviceBlindBoxDataList();
/// The first novice box that has not reached its limit, if any.
Ref<ShopUIResourceBuyMsg> GetCanBuyNoviceBlindBox();
/// Rows of that kind whose unlock object, if they name one, stands on the map.
std::vector<Ref<const ShopTableData>> GetResourceCanBuyList(int type);
std::vector<Ref<const ShopTableData>> GetLevelCanBuyList(int mapIndex);
/// Resource-store goods and blind boxes are sold in the base camp and in chapters only.
bool CanBuyResourceHere();
/// What the next purchase charges, and what every price of the offer shows.
int ResourcePrice(const ShopUIResourceBuyMsg& offer);
/// Pays, places and reports one offer of the current map or a blind box. Gives the placement, if there was one.
std::optional<OutputReturnData> BuyResourceStore(const Ref<ShopUIResourceBuyMsg>& offer, int diamondCount);
/// Both give the box, if one was placed.
Loan<MapObject> BuyGoldBlindBoxItem(int diamonds);
Loan<MapObject> BuyNoviceBlindBoxItem(int diamonds);
void SaveCacheData();

// Gift packs, the diamond store and month cards.

const std::vector<Ref<GiftPackStoreData>>& GiftPackList();
/// The month cards first, then the diamond packs.
const std::vector<Ref<GiftPackStoreData>>& DiamondList();
Ref<GiftPackStoreData> CurrentPurchaseData();
void BuyGiftPackStoreObject(const Ref<GiftPackStoreData>& entry);
void BuyDiamondStoreObject(const Ref<const PurchaseTableData>& row);
/// The diamond blind box of the gift-pack page; `position` is where its buy button stands.
void Server_BuyDiamondBlindBoxItem(int shopId, const Ref<GiftPackStoreData>& entry, Vec3 position);

// The VIP shop.

const std::vector<Ref<VipShopData>>& VipShopDataList();
/// Server seconds from which the free refresh is offered.
int VipShoprRefreshTimeStamp();
int VipShoprefreshCount();
void SetVipShoprefreshCount(int count);
int VipShopRefreshTimer();
void InitVipData(const data::RandomShopData* data);
void OpenRefreshTimer();
int GetCurrentRefreshCost();
/// `index` is the offer's place in the list.
void BuyVipStore(int index, const Ref<VipShopData>& offer, int diamondCount);
void Server_RefreshRandomShop(network::RefreshRandomShopDataType type);

}  // namespace ShopModel
