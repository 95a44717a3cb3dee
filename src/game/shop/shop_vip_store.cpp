// The VIP shop: offers that the server draws, refreshed for free when their time has come, for a rising price in
// diamonds at any time, and by themselves when all are sold out.

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/map/output/output_placement.h"
#include "game/shop/shop_internal.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace ShopModel {
namespace {

constexpr int kBoughtEvent = 11806;
constexpr int kRefreshedEvent = 11807;
// Logged where a paid refresh logs its price and a free one logs 0, so the three kinds can be told
// apart.
constexpr int kSoldOutRefresh = -1;

std::vector<Ref<VipShopData>> vipShopDataList_;
int vipShoprRefreshTimeStamp_ = 0;
int vipShoprefreshCount_ = 0;
int vipShopRefreshTimer_ = 0;
/// A refresh is under way; a sold-out refresh is asked for only once.
bool refreshing_ = false;

// An empty list counts as sold out too, since `all_of` is true when there is nothing to check.
bool AllSoldOut() {
  return std::ranges::all_of(vipShopDataList_,
                             [](const auto& offer) { return offer->purchasedCount >= offer->maxCount; });
}

// Runs for any reply code. If nothing is left to buy it asks for new offers, and a granted refresh
// raises the same event again.
void BuyRandomShopItemCallBack() {
  ComUtil::HideLinkServerUI();
  Event_VipShopRefreshSuccess.Raise();
  if (AllSoldOut()) Server_RefreshRandomShop(network::RefreshRandomShopDataTypeSoldOut);
}

// The offer is sent by its index, not by its row id. The price is filled in before `TakePrice`
// gets the event, and the count goes up before the request leaves, so a redraw during the wait
// already shows the purchase.
void Server_BuyRandomShopItem(int index, VipShopData& offer, const OutputReturnData& output, int diamondCount) {
  network::ShopBuyItemEvent event;
  event.set_type(data::RandomShop);
  event.set_id(index);
  GameAnalysisMgr::GameAnalysisMethod(kBoughtEvent, offer.data->items);
  detail::FillPrice(event, offer.data->currency, offer.data->price, diamondCount);
  detail::TakePrice(event);
  ++offer.purchasedCount;
  AddShopBuyItemEventCommonData(event, output);
  ComUtil::ShowLinkServerUI(true);
  const auto onReply = OnAnyReply([](int code) {
    BuyRandomShopItemCallBack();
    return code == 0;
  });
  GameMgr::GameNetMgr().Send(cmd::BuyRandomShopItem, event, onReply, "购买Vip商店物品");
}

void RefreshRandomShopCallBack(network::RefreshRandomShopDataType type, int price,
                               const network::RefreshRandomShopDataResponse& reply) {
  switch (type) {
    case network::RefreshRandomShopDataTypeSpendDiamond:
      ComUtil::ModifySupplies(data::VariableDiamond, -price);
      GameAnalysisMgr::GameAnalysisMethod(kRefreshedEvent, price);
      break;
    case network::RefreshRandomShopDataTypeFree:
      GameAnalysisMgr::GameAnalysisMethod(kRefreshedEvent, 0);
      break;
    default:
      GameAnalysisMgr::GameAnalysisMethod(kRefreshedEvent, kSoldOutRefresh);
      break;
  }
  if (shopData()) *shopData()->mutable_rand() = reply.data();
  InitVipData(&reply.data());
  Event_VipShopRefreshSuccess.Raise();
}

}  // namespace

const std::vector<Ref<VipShopData>>& VipShopDataList() { return vipShopDataList_; }
int VipShoprRefreshTimeStamp() { return vipShoprRefreshTimeStamp_; }
int VipShoprefreshCount() { return vipShoprefreshCount_; }
void SetVipShoprefreshCount(int count) { vipShoprefreshCount_ = count; }
int VipShopRefreshTimer() { return vipShopRefreshTimer_; }

// Null empties the list but leaves the timestamp, the count and the timer as they were. Otherwise
// the list is rebuilt from new objects, so an offer that a cell took earlier is no longer part of
// it.
void InitVipData(const data::RandomShopData* data) {
  vipShopDataList_.clear();
  if (!data) return;
  vipShoprRefreshTimeStamp_ = static_cast<int>(data->expiretime());
  vipShoprefreshCount_ = static_cast<int>(data->diamondrefreshcount());
  for (const data::RandomShopItem& item : data->list()) {
    const auto row = TableDataMgr::TryGetSingleRandomShopTableData(static_cast<int>(item.id()));
    // An id without a table row is left out, because the cells read the row without checking it.
    if (!row) continue;
    vipShopDataList_.push_back(
        MakeRef<VipShopData>(VipShopData{.id = static_cast<int>(item.id()),
                                         .purchasedCount = static_cast<int>(item.purchasedcount()),
                                         .maxCount = static_cast<int>(item.maxcount()),
                                         .data = row}));
  }
  OpenRefreshTimer();
}

// The old timer is closed first, so a new refresh time never leaves two running. With a timestamp
// of 1000, a call at 940 starts a timer of 60 seconds, while a call at 1000 starts none;
// `VipShopUICtrl::Init` uses the same limit to show the free button.
void OpenRefreshTimer() {
  TimerMgr::CloseIfOpen(vipShopRefreshTimer_);
  const int left = vipShoprRefreshTimeStamp_ - TimerMgr::TimestampSecond();
  if (left < 1) return;
  vipShopRefreshTimer_ = TimerMgr::StartOneTimerWithSecond(
      static_cast<float>(left), [] { Event_VipShopRefreshTimeOverHandler.Raise(); }, true);
}

// If the price were 10, the step 5 and the cap 50, three refreshes would give 25, and nine would
// give 55, cut to 50.
int GetCurrentRefreshCost() {
  return std::min(ConstValue(GameConst::kVipShopRefreshPrice) +
                      vipShoprefreshCount_ * ConstValue(GameConst::kVipShopRefreshPriceStep),
                  ConstValue(GameConst::kVipShopRefreshPriceCap));
}

void BuyVipStore(int index, const Ref<VipShopData>& offer, int diamondCount) {
  if (!detail::InState(GameState::MainScene)) {
    shopDebug.E("未在大本营购买无效");
    return;
  }
  // A cell can still hold an offer from before a refresh, and such an offer is dropped here.
  if (!offer || std::ranges::find(vipShopDataList_, offer) == vipShopDataList_.end()) return;
  if (offer->purchasedCount >= offer->maxCount) return;
  // The request carries the output of the placement, so the goods are placed first. The numerical
  // part is added only after the request has gone out.
  const OutputReturnData output = detail::PlaceBought(offer->data->items, 1, true);
  Server_BuyRandomShopItem(index, *offer, output, diamondCount);
  output.AddNumericalInGame();
}

void Server_RefreshRandomShop(network::RefreshRandomShopDataType type) {
  // One flag covers all three kinds of refresh. It falls on any reply code, so a refused refresh
  // can be asked for again.
  if (refreshing_) return;
  refreshing_ = true;
  network::RefreshRandomShopDataEvent event;
  event.set_type(type);
  // Worked out once and captured by the reply handler, so the diamonds taken match the sum sent
  // with the request.
  const int price = GetCurrentRefreshCost();
  if (type == network::RefreshRandomShopDataTypeSpendDiamond) event.set_spenddiamond(price);
  ComUtil::ShowLinkServerUI(true);
  const auto onReply = OnAnyReply<network::RefreshRandomShopDataResponse>([type, price](int code, const auto& reply) {
    refreshing_ = false;
    ComUtil::HideLinkServerUI();
    if (code == 0) RefreshRandomShopCallBack(type, price, reply);
    return code == 0;
  });
  GameMgr::GameNetMgr().Send(cmd::RefreshRandomShop, event, onReply, "刷新VIP商店");
}

namespace detail {

void ClearVip() { refreshing_ = false; }

}  // namespace detail
}  // namespace ShopModel
