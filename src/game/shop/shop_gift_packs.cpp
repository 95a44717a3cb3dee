// The gift packs and the diamond store, made from the purchase counters, with the month cards and the diamond blind
// box.

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/service_widgets.h"
#include "game/shop/shop_internal.h"
#include "game/shop/shop_ui_ctrl.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"
#include "tables/purchase_terms.h"
#include "tables/table_data_mgr.h"

namespace ShopModel {
namespace {

// The last row of each period stands in, sold out, when all before it are.
constexpr int kLastDailyRow = 203;
constexpr int kLastWeeklyRow = 303;
constexpr int kLastMonthlyRow = 403;

// Event ids passed to GameAnalysisMethod with a row id. The daily, weekly and monthly ones are
// reported when the purchase is started in BuyGiftPackStoreObject, the diamond and one-time ones
// when the order completes in Event_PurchaseCompleteHandler.
constexpr int kDailyPackEvent = 11808;
constexpr int kWeeklyPackEvent = 11809;
constexpr int kMonthlyPackEvent = 11810;
constexpr int kMonthCardEvent = 11811;
constexpr int kDiamondPackEvent = 11815;
constexpr int kOneTimePackEvent = 11901;

// Rebuilt whenever purchase counters arrive. A kept blind box goes in first, then at most one pack
// per period and the open one-time packs, in the order of the counters.
std::vector<Ref<GiftPackStoreData>> giftPackList_;
std::vector<Ref<GiftPackStoreData>> diamondList_;
// The entry last passed to BuyGiftPackStoreObject, kept even when that call is refused. The month
// card's reply handler takes the row id from here.
Ref<GiftPackStoreData> currentPurchaseData_;
// Set once a pack of the period is in giftPackList_, so that later rows of the same period are
// passed over. They must be reset whenever the list is rebuilt, or no pack of that period would be
// listed again.
bool addDailyGiftPack = false;
bool addWeeklyGiftPack = false;
bool addMonthlyGiftPack = false;
/// A month card waits for its reply before it can be asked for again, so that a second tap grants nothing more.
bool activatingMonthCard_ = false;

// The default branch serves the monthly packs; InitGiftPackStore calls OpenTimer for the three
// periods alone.
std::int64_t PeriodEnd(GiftPackType type) {
  switch (type) {
    case GiftPackType::DailyGiftPack:
      return TimerMgr::EndOfDayTimestampSecond();
    case GiftPackType::WeeklyGiftPack:
      return TimerMgr::EndOfWeekTimestampSecond();
    default:
      return TimerMgr::EndOfMonthTimestampSecond();
  }
}

/// The timer holds the entry, which may outlive the list that it was made for.
void GiftPackTimeOverHandler(const Ref<GiftPackStoreData>& entry) {
  if (entry->type == GiftPackType::DailyGiftPack || entry->type == GiftPackType::WeeklyGiftPack ||
      entry->type == GiftPackType::MonthlyGiftPack) {
    // Purchases count per period, so a pack with a limit stops being sold out here, and the badge
    // is then worked out again from the new count.
    entry->buyCount = 0;
    entry->remainTime = 0;
  }
  RefreshRedDot();
}

// Sets the seconds left in the pack's period and a timer for the same span: with an hour to go,
// remainTime is 3600 and the timer runs 3600 seconds. With less than a second left no timer is
// started.
void OpenTimer(const Ref<GiftPackStoreData>& entry) {
  entry->remainTime = PeriodEnd(entry->type) - TimerMgr::TimestampSecond();
  if (entry->remainTime < 1) return;
  TimerMgr::CloseIfOpen(entry->remainTimer);
  entry->remainTimer = TimerMgr::StartOneTimerWithSecond(
      static_cast<float>(entry->remainTime), [entry] { GiftPackTimeOverHandler(entry); }, true);
}

// Lists the first pack of a period that can still be bought. If row 201 is sold out and 202 is
// not, 202 is listed and 203 is skipped because the flag is set. This relies on the counters
// arriving in row order, since the first match wins.
void InitGiftPackStore(const Ref<const PurchaseTableData>& row, const data::PurchaseItem& item) {
  auto entry = MakeRef<GiftPackStoreData>();
  entry->index = row->id;
  entry->data = row;
  entry->buyCount = static_cast<int>(item.buycount());
  bool* added = nullptr;
  int lastRow = 0;
  switch (row->type) {
    case PurchaseKind::kDailyPackage:
      entry->type = GiftPackType::DailyGiftPack;
      added = &addDailyGiftPack;
      lastRow = kLastDailyRow;
      break;
    case PurchaseKind::kWeeklyPackage:
      entry->type = GiftPackType::WeeklyGiftPack;
      added = &addWeeklyGiftPack;
      lastRow = kLastWeeklyRow;
      break;
    case PurchaseKind::kMonthlyPackage:
      entry->type = GiftPackType::MonthlyGiftPack;
      added = &addMonthlyGiftPack;
      lastRow = kLastMonthlyRow;
      break;
    case PurchaseKind::kDisposablePackage:
      // A one-time pack is listed only while its buytime is 0 and its count is below the limit. It
      // has no period, so it returns before the timer and the one-per-period rule below.
      if (item.buytime() != 0) return;
      entry->type = GiftPackType::OneTimeGiftBag;
      if (entry->buyCount < row->limitBuyCount) giftPackList_.push_back(entry);
      return;
    default:
      return;
  }
  OpenTimer(entry);
  // The last row passes even when sold out, but it still needs the flag to be clear, so it shows
  // only if no earlier row was listed.
  const bool listed = !entry->IsSoldOut() || row->id == lastRow;
  if (listed && !*added) {
    *added = true;
    giftPackList_.push_back(entry);
  }
}

// Called for the same rows as InitGiftPackStore; each of the two ignores the kinds that belong to
// the other, so a row ends up in one list at most.
void InitDiamondStore(const Ref<const PurchaseTableData>& row, const data::PurchaseItem& item) {
  auto entry = MakeRef<GiftPackStoreData>();
  entry->index = row->id;
  entry->data = row;
  switch (row->type) {
    case PurchaseKind::kDisposableDiamond:
      // cmp_less compares by value even when the two counts differ in signedness, where a plain
      // comparison could convert a negative number to a huge one.
      if (std::cmp_less(item.buycount(), row->limitBuyCount)) diamondList_.push_back(entry);
      break;
    case PurchaseKind::kDiamond:
      diamondList_.push_back(entry);
      break;
    case PurchaseKind::kMonthCard:
      entry->type = GiftPackType::MonthlyCard;
      // The gear tells the cards apart: 1 for the normal card's row, 2 for another month card row.
      entry->gear = row->id == config::MonthCardTypeNormal ? 1 : 2;
      diamondList_.push_back(entry);
      break;
    default:
      break;
  }
  // Sorts by the numeric value of the type, highest first, so reordering the GiftPackType
  // enumerators changes the page. The sort is stable, which keeps offers of equal type in the
  // order they arrived.
  std::ranges::stable_sort(diamondList_, std::greater(),
                           [](const auto& offer) { return static_cast<int>(offer->type); });
}

// A product id of 0 marks a free row, which goes through FreePurchase instead of a payment.
void RechargeStart(const PurchaseTableData& row, recharge::RechargeItemType kind) {
  shopDebug.D(Format("发起充值 充值类型:{0}  充值 Id:{1}", Schema::MemberName(kind), row.productId));
  if (row.productId != 0) {
    PurchaseModel::Purchase(kind, row.id, row.productId);
  } else {
    PurchaseModel::FreePurchase(kind, row.id, 0);
  }
  shopDebug.D("发起充值结束");
}

// Shared by the free activation's reply and by completed orders, so both record the card in the
// same way. Any row id other than the normal card's is treated as the super card.
void RecordMonthCard(int rowId) {
  if (rowId == config::MonthCardTypeNormal) {
    MonthCardModel::BuyMonthCard(config::MonthCardTypeNormal);
    GameAnalysisMgr::GameAnalysisMethod(kMonthCardEvent, rowId);
    Event_RefreshPurchaseData.Raise();
  } else {
    MonthCardModel::BuyMonthCard(config::MonthCardTypeSuper);
    Event_RefreshPurchaseData.Raise();
    GameAnalysisMgr::GameAnalysisMethod(kMonthCardEvent, static_cast<int>(config::MonthCardTypeSuper));
    UIMgr::ShowUI<MonthCardGetUICtrl>();
  }
}

void Server_BuyDiamondBlindBoxItemCallBack(const network::CommonRewardResponse& /*reply*/) {
  Event_BuyBlindBoxSuccess.Raise();
}

void BuyFreeMonthCardCallBack(const network::CommonRewardResponse& reply) {
  activatingMonthCard_ = false;
  ComUtil::ReceiveServerReward(reply.reward());
  ComUtil::ShowGainNewObjectUI(reply.reward());
  RecordMonthCard(currentPurchaseData_ ? currentPurchaseData_->index : 0);
}

}  // namespace

const std::vector<Ref<GiftPackStoreData>>& GiftPackList() { return giftPackList_; }
const std::vector<Ref<GiftPackStoreData>>& DiamondList() { return diamondList_; }
Ref<GiftPackStoreData> CurrentPurchaseData() { return currentPurchaseData_; }

// Packs go on to the recharge flow, while a month card is asked for directly with its own request.
// A blind box entry carries no table row, so it stops at the data check; it is bought through
// Server_BuyDiamondBlindBoxItem.
void BuyGiftPackStoreObject(const Ref<GiftPackStoreData>& entry) {
  currentPurchaseData_ = entry;
  if (!detail::InState(GameState::MainScene)) {
    shopDebug.E("未在大本营购买月卡无效");
    return;
  }
  if (!entry->data) return;
  switch (entry->type) {
    case GiftPackType::DailyGiftPack:
      GameAnalysisMgr::GameAnalysisMethod(kDailyPackEvent, entry->index);
      break;
    case GiftPackType::WeeklyGiftPack:
      GameAnalysisMgr::GameAnalysisMethod(kWeeklyPackEvent, entry->index);
      break;
    case GiftPackType::MonthlyGiftPack:
      GameAnalysisMgr::GameAnalysisMethod(kMonthlyPackEvent, entry->index);
      break;
    default:
      break;
  }
  if (entry->type != GiftPackType::MonthlyCard) return RechargeStart(*entry->data, recharge::RechargeItemTypeDiamond);

  if (activatingMonthCard_) return;
  // Set before sending and cleared by the reply, by an error or by the next login. If the error
  // path left it set, the card could not be asked for again in that session.
  activatingMonthCard_ = true;
  network::FreeActiveMonthCardEvent event;
  event.set_type(entry->index == config::MonthCardTypeNormal ? config::MonthCardTypeNormal
                                                             : config::MonthCardTypeSuper);
  GameMgr::GameNetMgr().Send(cmd::FreeActiveMonthCard, event,
                             OnReply<network::CommonRewardResponse>(BuyFreeMonthCardCallBack).OnError([](int) {
                               activatingMonthCard_ = false;
                             }),
                             "免费购买月卡");
}

void BuyDiamondStoreObject(const Ref<const PurchaseTableData>& row) {
  RechargeStart(*row, recharge::RechargeItemTypeDiamond);
}

// The price is worked out before the count rises: with a price of 50, an increase of 10 and 2
// bought, this purchase costs 70 and the next one 80.
void Server_BuyDiamondBlindBoxItem(int shopId, const Ref<GiftPackStoreData>& entry, Vec3 /*position*/) {
  const auto row = TableDataMgr::GetSingleShopTableData(shopId);
  const int price = row->price + entry->buyCount * row->costIncrease;
  network::ShopBuyItemEvent event;
  event.set_type(data::Resources);
  event.set_id(shopId);
  event.mutable_blindbox()->set_id(row->index->id);
  event.mutable_blindbox()->set_count(row->index->count);
  // A diamond count of 0 means no replacement, so the full price is taken in the row's own
  // currency.
  detail::FillPrice(event, row->currency, price, 0);
  if (detail::InState(GameState::MainScene)) {
    // The price and the box are applied locally at once, without waiting for the reply, which only
    // raises an event.
    detail::TakePrice(event);
    PlayerModel::GameData().ModifyBlindBoxData(row->index->id, row->index->count);
    const auto onReply = OnReply<network::CommonRewardResponse>(Server_BuyDiamondBlindBoxItemCallBack);
    GameMgr::GameNetMgr().CacheSend(cmd::BuyShopItem, event, onReply, "购买钻石盲盒");
    // Counted with the other goods too, so that the price holds at the next map load.
    if (shopData()) ++(*shopData()->mutable_resource())[shopId];
  }
  ++entry->buyCount;
}

namespace detail {

// Leaves the one-per-period flags alone; Event_GetNewPurchaseDataHandler resets them before it
// fills the list.
void ClearGiftPacks() { giftPackList_.clear(); }

void ForgetMonthCardRequest() { activatingMonthCard_ = false; }

// The entry has no table row, so IsSoldOut is false for it whatever its count.
void AddDiamondBlindBox(const ShopUIResourceBuyMsg& offer) {
  auto entry = MakeRef<GiftPackStoreData>();
  entry->type = GiftPackType::DiamondBlindBox;
  entry->index = offer.index;
  entry->buyCount = offer.buyCount;
  giftPackList_.insert(giftPackList_.begin(), entry);
}

// Rebuilds both lists from scratch. The blind box comes from the base camp's offers and not from
// the counters, so it is picked out before the clearing and put back first.
void Event_GetNewPurchaseDataHandler(const std::vector<data::PurchaseItem>& items) {
  diamondList_.clear();
  Ref<GiftPackStoreData> kept;
  for (const Ref<GiftPackStoreData>& entry : giftPackList_) {
    if (entry->type == GiftPackType::DiamondBlindBox) kept = entry;
  }
  giftPackList_.clear();
  if (kept) giftPackList_.push_back(kept);
  addDailyGiftPack = addWeeklyGiftPack = addMonthlyGiftPack = false;
  for (const data::PurchaseItem& item : items) {
    const auto row = TableDataMgr::TryGetSinglePurchaseTableData(static_cast<int>(item.purchaseid()));
    // Counters whose row is not in the table are skipped, so an unknown id does not stop the
    // others.
    if (!row) continue;
    InitGiftPackStore(row, item);
    InitDiamondStore(row, item);
  }
  if (UIMgr::IsOpen<ShopUICtrl>()) Event_RefreshPurchaseData.Raise();
  RefreshRedDot();
}

// The order's value is the purchase row's id. Month cards are handled first, since they must also
// be recorded; the other kinds are only reported.
void Event_PurchaseCompleteHandler(const recharge::OrderItemInfo& order) {
  if (order.type() != recharge::RechargeItemTypeDiamond) return;
  const int rowId = static_cast<int>(order.value());
  if (rowId == config::MonthCardTypeNormal || rowId == config::MonthCardTypeSuper) return RecordMonthCard(rowId);
  const auto row = TableDataMgr::TryGetSinglePurchaseTableData(rowId);
  if (!row) return;
  if (row->type == PurchaseKind::kDiamond || row->type == PurchaseKind::kDisposableDiamond) {
    GameAnalysisMgr::GameAnalysisMethod(kDiamondPackEvent, rowId);
  } else if (row->type == PurchaseKind::kDisposablePackage) {
    GameAnalysisMgr::GameAnalysisMethod(kOneTimePackEvent, rowId);
  }
}

}  // namespace detail
}  // namespace ShopModel

// A limit of 0 means unlimited. With a limit of 3 the pack is sold out from the third purchase on.
bool GiftPackStoreData::IsSoldOut() const {
  return data && data->limitBuyCount != 0 && buyCount >= data->limitBuyCount;
}
