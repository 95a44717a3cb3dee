/*
 * Holds the player's shop data from login to logout and runs the limited-time shop, the badge and
 * the pricing helpers that the shop's sources share. LoadFromServer stores the login data, and
 * each base-camp load turns it into the pages' lists through OnMapLoadFinish and FusionData. A
 * timer then asks for the next limited-time shop, whose reply replaces the current one. Purchases
 * are applied locally first, price and count included, and then sent. The lists share their items
 * by reference, so a raised count shows wherever the item is held.
 */
#include "game/shop/shop_model.h"

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"
#include "game/shop/shop_internal.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace ShopModel {
namespace {

/// Slots in the order of the display: the free reward first.
constexpr std::array<uint32_t, 5> kDisplayOrder{5, 1, 2, 3, 4};
// The key of the free reward in the shop's map, not its position in the display list, where it
// comes first.
constexpr uint32_t kFreeRewardSlot = 5;
/// The next shop is asked for a little after the server has made it.
constexpr int kRefreshDelaySeconds = 10;
constexpr int kBadgeLevel = 8;
// The purchase row that lights the badge while it can still be claimed.
constexpr int kFreeDailyGiftRow = 201;

// Empty before login and after logout. The limited-time part is moved out to loginLimit_, so the
// limit field in here stays cleared.
std::optional<data::ShopData> shopData_;
/// The limited-time shop of the login data, which `buyFourData_` takes over at each base-camp load.
Ref<LimitShopData> loginLimit_;
// Normally the same object as loginLimit_, so purchases counted here are still there after the
// next base-camp load.
Ref<LimitShopData> buyFourData_;
std::vector<Ref<LimitShopItem>> buyFourDataList_;
int buyFourRefreshTimer_ = 0;

// Slots missing from the shop are skipped: with 1, 3 and 5 present the list is 5, 1, 3. Slots
// outside kDisplayOrder are not shown.
void BuildBuyFourDataList() {
  buyFourDataList_.clear();
  if (!buyFourData_) return;
  for (const uint32_t slot : kDisplayOrder) {
    if (const auto found = buyFourData_->list.find(slot); found != buyFourData_->list.end()) {
      buyFourDataList_.push_back(found->second);
    }
  }
}

void StartRefreshTimer(int seconds) {
  // The running timer is closed first, so that an older shop's timer cannot send a second request.
  TimerMgr::CloseIfOpen(buyFourRefreshTimer_);
  buyFourRefreshTimer_ =
      TimerMgr::StartOneTimerWithSecond(static_cast<float>(seconds), [] { Server_RefreshBuyFourStoreData(); }, true);
}

// Serves both login and manual reconnection, so it drops what the previous session was waiting for
// before taking the new data.
void LoadFromServer(const network::GetLoginDataResponse& serverData) {
  detail::ForgetMonthCardRequest();
  detail::ClearVip();
  shopData_ = serverData.game().shop();
  // The limit must be converted before it is cleared on the next line, as the conversion reads it
  // from the stored copy.
  loginLimit_ = LimitShopData::From(shopData_->limit());
  shopData_->clear_limit();
  // The pointer is into shopData_ rather than into the reply, so shopData_ has to be filled first.
  if (shopData_->has_rand()) InitVipData(&shopData_->rand());
}

void Logout() {
  // With shopData_ empty, OnMapLoadFinish no longer calls FusionData.
  shopData_.reset();
  loginLimit_ = nullptr;
  detail::InitBlindBoxes();
}

/// The server's counts and the base camp's offers become the pages' lists.
void FusionData() {
  // AddDiamondBlindBox only inserts, so without this clearing each base-camp load would add the
  // blind box again.
  detail::ClearGiftPacks();
  if (!shopData_->resource().empty()) {
    detail::CheckResourcesShopData();
  } else {
    shopDebug.I("服务器未发送资源商店数据");
  }
  for (const Ref<ShopUIResourceBuyMsg>& offer : detail::BaseCampList()) detail::AddDiamondBlindBox(*offer);

  buyFourData_ = loginLimit_;
  BuildBuyFourDataList();
  TimerMgr::CloseIfOpen(buyFourRefreshTimer_);
  // A missing shop counts as expired and is asked for at once. With 120 seconds left the timer is
  // set to 130.
  const std::int64_t left = buyFourData_ ? buyFourData_->expireTime - TimerMgr::TimestampSecond() : 0;
  if (left < 1) {
    Server_RefreshBuyFourStoreData();
  } else {
    StartRefreshTimer(static_cast<int>(left) + kRefreshDelaySeconds);
  }
}

void OnMapLoadFinish() {
  const GameState state = GameMgr::GetGameState();
  if (state != GameState::MainScene && state != GameState::FightDefMap && state != GameState::ChapterScene) return;
  detail::OnMapLoadResourceStore();
  // FusionData empties the gift-pack list, so it runs before the purchase data are asked for;
  // packs listed ahead of it would be lost.
  if (state == GameState::MainScene && shopData_) FusionData();
  PurchaseModel::PurchaseGetData();
  RefreshRedDot();
}

void Initialize() {
  MapMgr::OnMapLoadFinish.Add(OnMapLoadFinish);
  ChapterModel::Event_ExitChapter.Add(detail::Event_ExitChapterHandler);
  PurchaseModel::Event_GetNewPurchaseData.Add(detail::Event_GetNewPurchaseDataHandler);
  PurchaseModel::Event_PurchaseComplete.Add(detail::Event_PurchaseCompleteHandler);
  // The badge counts from level 8, so it is announced when that level is reached.
  PlayerModel::GameData().Event_OnLevelChanged.Add([](int /*gained*/) {
    if (PlayerModel::GameData().Level() == kBadgeLevel) RefreshRedDot();
  });
  detail::InitBlindBoxes();
}

// Replaces loginLimit_ as well, or the next base-camp load would bring back the expired shop. The
// event is raised although nothing was bought, to tell its listeners about the new offers.
void RefreshBuyFourStoreCallBack(const network::RefreshLimitShopDataResponse& reply) {
  buyFourData_ = loginLimit_ = LimitShopData::From(reply.data());
  BuildBuyFourDataList();
  StartRefreshTimer(static_cast<int>(buyFourData_->expireTime - TimerMgr::TimestampSecond()) + kRefreshDelaySeconds);
  Event_BuyFourSuccess.Raise();
}

void BuyFourStoreItemCallBack(int code) {
  (void)code;
  Event_BuyFourSuccess.Raise();
}

// Builds the request in a fixed order: the price is filled in and taken while the count is still
// the old one, and only then does the count rise. Raising it first would charge the next
// purchase's price.
void Server_BuyFourStoreItem(LimitShopItem& item, const OutputReturnData& output, int diamondCount) {
  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item.id()));
  network::ShopBuyItemEvent event;
  event.set_type(data::TimedShop);
  event.set_id(item.id());
  detail::FillPrice(event, row->currency, LimitPrice(item), diamondCount);
  detail::TakePrice(event);
  item.set_purchasedcount(item.purchasedcount() + 1);
  AddShopBuyItemEventCommonData(event, output);
  if (!detail::InState(GameState::MainScene)) return;
  const auto onReply = OnAnyReply([](int code) {
    BuyFourStoreItemCallBack(code);
    return code == 0;
  });
  GameMgr::GameNetMgr().CacheSend(cmd::BuyShopItem, event, onReply, "购买限时商店物品");
}

}  // namespace

const std::array<Color, 6> vipRarity1Color{Color::FromBytes(149, 149, 149), Color::FromBytes(222, 207, 184),
                                           Color::FromBytes(131, 189, 96),  Color::FromBytes(131, 183, 224),
                                           Color::FromBytes(168, 113, 176), Color::FromBytes(203, 129, 63)};
const std::array<Color, 6> vipRarity2Color{Color::FromBytes(142, 142, 142), Color::FromBytes(217, 202, 178),
                                           Color::FromBytes(139, 197, 104), Color::FromBytes(119, 175, 219),
                                           Color::FromBytes(165, 107, 174), Color::FromBytes(210, 136, 69)};

// Returned by reference so that other sources can change it in place, as the blind box purchase
// does with its resource count.
std::optional<data::ShopData>& shopData() { return shopData_; }

Ref<LimitShopData> BuyFourData() { return buyFourData_; }
const std::vector<Ref<LimitShopItem>>& BuyFourDataList() { return buyFourDataList_; }
int BuyFourRefreshTimer() { return buyFourRefreshTimer_; }

// The price of the next purchase: with a base of 100 and an increase of 20, an offer bought once
// already costs 120.
int LimitPrice(const LimitShopItem& item) {
  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item.id()));
  return row->basePrice + static_cast<int>(item.purchasedcount()) * row->costIncrease;
}

// The index is the slot key, not the position in the display list; SlotOf gives it for an item.
void BuyFourStore(uint32_t index, const Ref<LimitShopItem>& buyData, int diamondCount) {
  if (!detail::InState(GameState::MainScene)) {
    shopDebug.E("未在大本营购买无效");
    return;
  }
  if (!buyData || !buyFourData_) return;
  // Compares the object itself, not its id. A new shop makes new items, so a cell still holding an
  // old offer is refused even if the same id is on sale again.
  const auto found = buyFourData_->list.find(index);
  if (found == buyFourData_->list.end() || found->second != buyData) return;  // an offer of a replaced shop
  // A second tap on a cell that the list has not redrawn yet must not buy past the limit.
  if (buyData->purchasedcount() >= buyData->maxcount()) return;
  // The free reward stays locked while any paid offer has purchases left.
  if (index == kFreeRewardSlot && CanBuyFourCount() > 0) return;

  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(buyData->id()));
  // The object is placed before the request is built, because the request describes what was
  // placed.
  const OutputReturnData output = detail::PlaceBought(row->items, 1, true);
  Server_BuyFourStoreItem(*buyData, output, diamondCount);
  output.AddNumericalInGame();
}

// Counts offers and not purchases: paid offers at 3 of 3, 1 of 2, 0 of 1 and 2 of 2 give 2. The
// free slot is left out, since it would otherwise keep itself locked.
int CanBuyFourCount() {
  int count = 0;
  if (!buyFourData_) return count;
  for (const auto& [slot, item] : buyFourData_->list) {
    if (slot != kFreeRewardSlot && item->purchasedcount() < item->maxcount()) ++count;
  }
  return count;
}

// Returns 0 when the item is not in the current shop, for example after a refresh; 0 is not one of
// the displayed slots.
uint32_t SlotOf(const Ref<LimitShopItem>& item) {
  if (buyFourData_) {
    for (const auto& [slot, held] : buyFourData_->list) {
      if (held == item) return slot;
    }
  }
  return 0;
}

void Server_RefreshBuyFourStoreData() {
  GameMgr::GameNetMgr().Send(cmd::RefreshLimitShop,
                             OnReply<network::RefreshLimitShopDataResponse>(RefreshBuyFourStoreCallBack),
                             "刷新限时商店");
}

// Describes in the request where the bought goods went, taking only the first entry of the built
// and numerical lists. Call it once per purchase: goods that did not fit are put into a trophy
// ball on the map here, and a second call would add another.
network::ShopBuyItemEvent& AddShopBuyItemEventCommonData(network::ShopBuyItemEvent& event,
                                                         const OutputReturnData& output) {
  if (!output.buildMapObject.empty()) {
    const Loan<MapObject>& first = output.buildMapObject.front();
    // A non-empty monster list means that the built object is sent as a monster instead of a plain
    // object.
    if (output.buildMonsterList.empty()) {
      *event.mutable_object() = ComUtil::ConvertObjectInfoData(*first->Data(), first->StaticPos());
    } else {
      *event.mutable_monster() = ComUtil::ConverMapObjectToSingleMonster(*first);
    }
  }
  if (!output.increaseNumericalList.empty()) {
    const Article& gain = output.increaseNumericalList.front();
    event.mutable_add()->set_variable(static_cast<data::Variable>(gain.id));
    event.mutable_add()->set_count(gain.count);
  }
  if (!output.notPutInList.empty()) {
    const Loan<MapObject> ball = MapMgr::AddTrophyBallEntityByPos(output.notPutInList);
    *event.mutable_floating() = ComUtil::ConvertMapObjectGameDataToFloatingInfo(*ball->Data());
  }
  return event;
}

// Returns 0 or 1. The check for a table row matters because a blind box's index is a shop offer's
// number and not a purchase row.
int GetRedCount() {
  if (PlayerModel::GameData().Level() < kBadgeLevel) return 0;
  for (const Ref<GiftPackStoreData>& entry : GiftPackList()) {
    if (entry->index == kFreeDailyGiftRow && entry->data && !entry->IsSoldOut()) return 1;
  }
  return 0;
}

void RefreshRedDot() {
  Event_GiftPackRedDotCountChange.Raise(GetRedCount());
  Event_RedDotCountChange.Raise(GetRedCount());
}

namespace detail {

bool InState(GameState state) { return GameMgr::GetGameState() == state; }

// Holding 70 of a currency and replacing the rest with 3 diamonds, the request names -70 and 3,
// and the price goes unused. Without diamonds a price of 100 is named as -100. A currency that is
// not among the supplies leaves the request without a price.
void FillPrice(network::ShopBuyItemEvent& event, int currency, int price, int diamondCount) {
  if (diamondCount > 0) {
    event.mutable_supplies()->set_variable(static_cast<data::Variable>(currency));
    event.mutable_supplies()->set_count(-ComUtil::GetSuppliesValue(static_cast<data::Variable>(currency)));
    event.set_diamondreplacecount(diamondCount);
  } else if (ComUtil::IsSupplies(currency)) {
    event.mutable_supplies()->set_variable(static_cast<data::Variable>(currency));
    event.mutable_supplies()->set_count(-price);
  }
}

// Must follow FillPrice, which reads the amount held before anything is taken. The supplies count
// is already negative, while the diamond count is positive and is negated here.
void TakePrice(const network::ShopBuyItemEvent& event) {
  if (event.has_supplies()) ComUtil::ModifySupplies(event.supplies().variable(), event.supplies().count());
  if (event.diamondreplacecount() > 0) {
    ComUtil::ModifySupplies(data::VariableDiamond, -static_cast<int>(event.diamondreplacecount()));
  }
}

Vec3 CameraPosition() { return Vec3(ScreenGestureTool::MapCameraPos(), 0); }

OutputReturnData PlaceBought(int id, int count, bool popup) {
  if (popup) UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(Article{id, count});
  return MapMgr::OutputOneSceneObject({id, count}, CameraPosition(), true);
}

}  // namespace detail
}  // namespace ShopModel

// Makes new items on every call, which is what lets BuyFourStore recognise an offer of a replaced
// shop.
Ref<LimitShopData> LimitShopData::From(const data::LimitShopData& wire) {
  auto shop = MakeRef<LimitShopData>();
  shop->expireTime = wire.expiretime();
  for (const auto& [slot, item] : wire.list()) shop->list[slot] = MakeRef<LimitShopItem>(item);
  return shop;
}

void RegisterShopModel() {
  using namespace ShopModel;
  ModelMgr::RegisterModel({.Initialize = Initialize,
                           .LoadGameDataFromLocal = ShopModel::detail::LoadCache,
                           .LoadGameDataFromServer = LoadFromServer});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = LoadFromServer});
  ModelMgr::RegisterLogout({.Logout = Logout});
}
