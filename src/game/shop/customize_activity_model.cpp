/*
 * Holds the player's gift packages, sells them and drops them when their time or purchase limit is
 * reached. Each load of the main scene empties the dictionary and asks the server for the full
 * list, while single packages also arrive by push; both go through AddOneActivityPackage, which
 * starts the end timer. A purchase runs either through the store, counted when its order
 * completes, or against a currency, counted in the reply. Unseen packages are kept as keys in
 * redDotList, and the seen keys are stored for the account.
 */
#include "game/shop/customize_activity_model.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/json.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/rewards.h"
#include "game/hud/widgets/base_ui_activity_button.h"
#include "game/map/manager/map_mgr.h"
#include "game/shop/binding_package_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace CustomizeActivityModel {
namespace {

constexpr Debug::Logger customizeDebug{"定制礼包"};
constexpr int kBindingReward = 1;
constexpr int kBuyStartedEvent = 11902, kBoughtEvent = 11903, kCancelledEvent = 11905;
// Paired by index with kYuanPaidBoughtEvents, so row 4002 reports event 11910. The two arrays must
// keep the same length and order.
constexpr std::array kYuanPaidRows{4001, 4002, 4003};
constexpr std::array kYuanPaidBoughtEvents{11909, 11910, 11911};

// Keyed by onlyid. A record's end handler and timer are dropped together with its entry, in
// RemoveActivityCustomPackage and in Fetch.
OrderedMap<uint32_t, Ref<CustomizeActivitySqliteData>> dataDic;
bool startPurchase = false;

bool Contains(const std::vector<int>& keys, int key) { return std::ranges::find(keys, key) != keys.end(); }

int KeyOfPackage(const data::CustomPackageItem& package) {
  // A package whose template row is not found gets a key with type 0.
  const auto row = TableDataMgr::TryGetSingleActivityTemplateTableData(static_cast<int>(package.templateid()));
  return KeyOf(row ? row->activityType : 0, static_cast<int>(package.onlyid()));
}

void CountUnseen(const data::CustomPackageItem& package) {
  const int key = KeyOfPackage(package);
  // A key already seen or already waiting is not added, so fetching the same package again on the
  // next map load does not raise the badge twice.
  if (!Contains(cacheRedDotList, key) && !Contains(redDotList, key)) redDotList.push_back(key);
}

void RaiseRedDot() { Event_RefreshRedDot.Raise(static_cast<int>(redDotList.size())); }

void OpenTimer(const Ref<CustomizeActivitySqliteData>& record) {
  TimerMgr::CloseIfOpen(record->remainTimer);
  // The duration is measured against the player's total online time, not the clock. With a
  // duration of 7200 and 6900 seconds spent online, the timer runs for 300 seconds; at 7200 or
  // more no timer is started.
  const int remaining =
      static_cast<int>(record->customPackageItem.duration()) - PlayerModel::GameData().CumulativeOnlineTimeForSecond();
  if (remaining <= 0) {
    customizeDebug.W("礼包时间已经结束");
    return;
  }
  // The callback holds the record weakly, so a waiting timer does not keep a removed package
  // alive. The locked reference then keeps it alive while the handler takes it out of the
  // dictionary.
  record->remainTimer = TimerMgr::StartOneTimerWithSecond(
      static_cast<float>(remaining),
      [weak = WeakRef(record)] {
        if (const auto held = weak.Lock()) held->Event_CustomizeActivityTimerOver.Raise(held->customPackageItem);
      },
      true);
}

void OnPackageEnded(const data::CustomPackageItem& package) {
  const Ref<CustomizeActivitySqliteData>* record = dataDic.Find(package.onlyid());
  if (!record) return;
  network::ReportCustomEndEvent event;
  event.set_onlyid(package.onlyid());
  event.set_activitytemplateid(package.templateid());
  // The reply handler holds its own reference to the record, because the next line takes the
  // record out of the dictionary before an answer can be expected.
  GameMgr::GameNetMgr().Send(cmd::ReportCustomEndRequest, event, OnReply([held = *record] {}), "上报定制礼包结束");
  RemoveActivityCustomPackage(*record);
}

/// One purchase more; the package goes at its limit.
void CountOnePurchase(const Ref<CustomizeActivitySqliteData>& record) {
  data::CustomPackageItem& package = record->customPackageItem;
  package.set_buycount(package.buycount() + 1);
  // With a limit of 3 and two purchases made, the next one brings the count to 3 and removes the
  // package. A limit of 0 removes it at the first purchase.
  if (package.buycount() >= package.limitcount()) RemoveActivityCustomPackage(record);
}

void RechargeStart(const Ref<CustomizeActivitySqliteData>& record) {
  // OnPurchaseCancel ignores a cancelled store purchase until this has been set.
  startPurchase = true;
  const data::CustomPackageItem& package = record->customPackageItem;
  customizeDebug.I(Format("发起购买定制礼包 充值类型:{0} 礼包 Only:{1}  礼包 Id:{2}", record->CustomizeActivityType(),
                          package.onlyid(), package.templateid()));
  // Passes the onlyid as the item, which OnPurchaseComplete later uses to find the package again.
  PurchaseModel::Purchase(recharge::RechargeItemTypeCustomPackage, static_cast<int>(package.onlyid()),
                          static_cast<int>(package.rechargecode()));
  customizeDebug.I("发起充值结束");
}

void BuyWithCurrency(const Ref<CustomizeActivitySqliteData>& record) {
  const data::CustomPackageItem& package = record->customPackageItem;
  network::BuyCustomPackageEvent event;
  event.set_onlyid(package.onlyid());
  event.set_activitytemplateid(package.templateid());
  event.mutable_material()->set_variable(package.spendmaterial().variable());
  // The price is sent as a negative count: a cost of 50 goes out as -50.
  event.mutable_material()->set_count(-package.spendmaterial().count());
  ComUtil::ShowLinkServerUI(true);
  const auto onReply = OnAnyReply<network::CommonRewardResponse>([record](int code, const auto& reply) {
    // Comes before the check of the code, so that the waiting window also goes away after a failed
    // purchase.
    ComUtil::HideLinkServerUI();
    if (code != NetMgr::Successful_ResponseCode) return false;
    GameAnalysisMgr::GameAnalysisMethod(kBoughtEvent, record->tableData->id);
    ComUtil::ReceiveServerReward(reply.reward());
    // A copy, so that the diamonds added below for a YuanPaid package change just the window of
    // gained items; ReceiveServerReward has already been given the reply as it came. A reward of
    // 300 diamonds with a price of 60 is shown as 360.
    data::RewardData shown = reply.reward();
    if (record->CustomizeActivityType() == static_cast<int>(GiftType::YuanPaid)) {
      (*shown.mutable_materialmap())[data::VariableDiamond] += record->customPackageItem.spendmaterial().count();
    }
    ComUtil::ShowGainNewObjectUI(shown);
    // The package can end or be cleared while the request is under way. The rewards are still
    // handed out then, but there is no entry left to count.
    if (dataDic.contains(record->customPackageItem.onlyid())) CountOnePurchase(record);
    return true;
  });
  GameMgr::GameNetMgr().Send(cmd::BuyCustomPackage, event, onReply, "购买定制礼包数据");
}

void Fetch() {
  // Called after every map load, but other scenes keep the packages they have.
  if (GameMgr::GetGameState() != GameState::MainScene) return;
  for (const auto& [onlyId, record] : dataDic) {
    // A record can outlive the dictionary when a window still holds it. Without its handler and
    // timer it can no longer report its end or remove a newly fetched package of the same id.
    record->Event_CustomizeActivityTimerOver.Clear();
    TimerMgr::CloseIfOpen(record->remainTimer);
  }
  dataDic.clear();
  PoolMgr_BaseUIActivityButton.RecycleAllBaseUIActivityButton();
  const auto onList = OnAnyReply<network::GetCustomPackageResponse>([](int code, const auto& reply) {
    if (code != NetMgr::Successful_ResponseCode) return true;
    // The list of received rewards also decides whether the binding gift is still offered, and
    // each successful answer sets the flag anew.
    BindingPackageModel::hasReceived = std::ranges::find(reply.received(), kBindingReward) != reply.received().end();
    for (const data::CustomPackageItem& package : reply.packagelist()) {
      // A package pushed between the request and this answer is already held;
      // AddOneActivityPackage skips the repeat and CountUnseen does not count it twice.
      AddOneActivityPackage(package);
      CountUnseen(package);
    }
    // Raised once after the loop, so listeners get the final number rather than one call for each
    // package.
    RaiseRedDot();
    return true;
  });
  GameMgr::GameNetMgr().Send(cmd::GetCustomPackage, onList, "请求所有定制礼包数据");
}

void OnPurchaseComplete(const recharge::OrderItemInfo& order) {
  if (order.type() != recharge::RechargeItemTypeCustomPackage) return;
  const Ref<CustomizeActivitySqliteData>* record = dataDic.Find(order.value());
  // The order may complete after the package has ended; there is then nothing to count, and just a
  // warning is logged.
  if (!record) {
    customizeDebug.W(Format("已经结束的定制活动礼包奖励下发 唯一ID:{0}", order.value()));
    return;
  }
  CountOnePurchase(*record);
  Event_CustomizeActivityDataChange.Raise();
}

void OnPurchaseCancel() {
  if (!startPurchase) return;
  GameAnalysisMgr::GameAnalysisMethod(kCancelledEvent);
  // Cleared so that one started purchase is logged as cancelled at most once.
  startPurchase = false;
}

void LoadSeenKeys() {
  cacheRedDotList.clear();
  const std::string stored = PlayerProfile::LoadCustomizeActivityRedDotCheckData();
  if (!stored.empty()) {
    // Text that does not parse, or is not an array, leaves no seen keys, so the packages count as
    // unseen again.
    if (const auto keys = Json::TryParse(stored); keys && keys->IsArray()) {
      for (const Json& key : keys->AsArray()) cacheRedDotList.push_back(key.AsInt());
    }
  }
  redDotList.clear();
}

}  // namespace

const OrderedMap<uint32_t, Ref<CustomizeActivitySqliteData>>& DataDic() { return dataDic; }

// Packs both numbers into one: type 3 with onlyId 12 gives 12003. Keys stay distinct as long as
// the type lies between 0 and 999. Keys are stored for the account, so another formula would no
// longer match the saved ones.
int KeyOf(int activityType, int onlyId) { return activityType + onlyId * 1000; }

void SaveSeenKeys() {
  // Writes a JSON array, such as [12003,15001], which LoadSeenKeys parses; an empty list becomes
  // [].
  std::string text = "[";
  for (size_t i = 0; i < cacheRedDotList.size(); ++i) text += (i ? "," : "") + std::to_string(cacheRedDotList[i]);
  PlayerProfile::SaveCustomizeActivityRedDotCheckData(text + "]");
}

void AddOneActivityPackage(const data::CustomPackageItem& package) {
  // The first record of an id wins. Replacing it would leave the old record's timer running beside
  // the new one.
  if (dataDic.contains(package.onlyid())) {
    customizeDebug.W("重读加入相同ID礼包");
    return;
  }
  const auto record = MakeRef<CustomizeActivitySqliteData>();
  record->customPackageItem = package;
  record->tableData = TableDataMgr::GetSingleActivityTemplateTableData(static_cast<int>(package.templateid()));
  OpenTimer(record);
  record->Event_CustomizeActivityTimerOver.Add(OnPackageEnded);
  dataDic.Add(package.onlyid(), record);
  Event_CustomizeActivityDataChange.Raise();
}

// Detaches the end handler and closes the timer before the entry goes, so a record still held by a
// window cannot report its end afterwards. The event comes last, when listeners already see the
// dictionary without the package.
void RemoveActivityCustomPackage(const Ref<CustomizeActivitySqliteData>& record) {
  record->Event_CustomizeActivityTimerOver.Clear();
  TimerMgr::CloseIfOpen(record->remainTimer);
  dataDic.erase(record->customPackageItem.onlyid());
  Event_CustomizeActivityDataChange.Raise();
}

void BuyOneCustomPackage(const Ref<CustomizeActivitySqliteData>& record) {
  // A window can keep a record whose package has ended in the meantime; buying it then does
  // nothing.
  if (!record || !dataDic.contains(record->customPackageItem.onlyid())) return;
  GameAnalysisMgr::GameAnalysisMethod(kBuyStartedEvent, record->tableData->id);
  // A recharge code in the template row sends the purchase to the store; 0 means that it is paid
  // with the package's currency.
  if (record->tableData->rechargeCode != 0) return RechargeStart(record);
  BuyWithCurrency(record);
}

void BuyOneCustomPackage(uint32_t onlyId) {
  const Ref<CustomizeActivitySqliteData>* record = dataDic.Find(onlyId);
  if (!record) return;
  // A reference of its own, since the pointer leads into the dictionary and is no longer valid
  // once the entry is erased. The checks below need the record after the purchase call.
  const Ref<CustomizeActivitySqliteData> held = *record;
  BuyOneCustomPackage(held);
  if (held->tableData->rechargeCode != 0 || held->CustomizeActivityType() != static_cast<int>(GiftType::YuanPaid)) {
    return;
  }
  for (size_t i = 0; i < kYuanPaidRows.size(); ++i) {
    // The row ids differ, so at most one of the events is sent, together with the player's level.
    if (held->tableData->id == kYuanPaidRows[i]) {
      GameAnalysisMgr::GameAnalysisMethod(kYuanPaidBoughtEvents[i], PlayerModel::GameData().Level());
    }
  }
}

std::string GetActivityName(int activityType, int level) {
  // Just the Level title takes the level as an argument. A type without a title here, the binding
  // gift among them, gets an empty name.
  switch (static_cast<GiftType>(activityType)) {
    case GiftType::Level:
      return L10Mgr::GetText(TextId{225000002}, level);
    case GiftType::BaseCamp:
      return L10Mgr::GetText(TextId{225000004});
    case GiftType::YuanPaid:
      return L10Mgr::GetText(TextId{225000003});
    case GiftType::Monster:
      return L10Mgr::GetText(TextId{225000005});
    case GiftType::LongTimeUnPaid:
      return L10Mgr::GetText(TextId{225000007});
    case GiftType::OldPlayersReturn:
      return L10Mgr::GetText(TextId{225000006});
    default:
      return "";
  }
}

void Event_OnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries) {
  for (const auto& [onlyId, record] : dataDic) {
    if (record->CustomizeActivityType() != static_cast<int>(type)) continue;
    const auto entry = MakeRef<GiftActivityData>();
    entry->type = type;
    entry->activityName = GetActivityName(record->CustomizeActivityType(), record->tableData->levelLimit);
    const float left = record->RemainTime();
    // Turns the seconds left into a point in time, dropping the fraction: 90.7 seconds left at
    // 1000 gives 1090. 0 stands for a package without a running timer.
    entry->overTimeStamp = left > 0 ? TimerMgr::TimestampSecond() + static_cast<std::int64_t>(left) : 0;
    entry->onlyId = static_cast<int>(onlyId);
    entries.push_back(entry);
  }
}

std::vector<Ref<CustomizeActivitySqliteData>> GetActivityList() { return dataDic.Values(); }

int GetNumberofActiveActivity() { return static_cast<int>(dataDic.size()); }

void Server_CreateCustomPackageHandler(const network::CreateCustomPackageResponse& push) {
  if (push.has_custompackageitem()) {
    AddOneActivityPackage(push.custompackageitem());
    CountUnseen(push.custompackageitem());
  }
  // Raised even when the push carries no package, so the badge is sent its current number again.
  RaiseRedDot();
}

}  // namespace CustomizeActivityModel

int CustomizeActivitySqliteData::CustomizeActivityType() const { return tableData ? tableData->activityType : 0; }

float CustomizeActivitySqliteData::RemainTime() const {
  // A closed timer is answered here without being asked for its remaining time.
  if (TimerMgr::GetTimerStatus(remainTimer) == TimerStatus::Closed) return 0;
  return TimerMgr::GetRemainTimeToSecond(remainTimer);
}

void RegisterCustomizeActivityModel() {
  using namespace CustomizeActivityModel;
  // Subscribed, so that the gift centre lists the packages and a look at one clears its badge.
  GiftUIModel::Event_OnGetActivityData.Add(Event_OnGetActivityDataHandler);
  ModelMgr::RegisterModel({.Initialize =
                               [] {
                                 // Fetching hangs on the map load, because Fetch checks for the
                                 // main scene and recycles its activity buttons.
                                 MapMgr::OnMapLoadFinish.Add(Fetch);
                                 PurchaseModel::Event_PurchaseComplete.Add(OnPurchaseComplete);
                                 PurchaseModel::Event_PurchaseCancel.Add(OnPurchaseCancel);
                               },
                           .LoadGameDataFromLocal = LoadSeenKeys});
  ModelMgr::RegisterLogout({.Logout = [] {
    // Clears both lists in memory, so that one account's keys do not mix with the next one's; the
    // stored text is not touched.
    cacheRedDotList.clear();
    redDotList.clear();
  }});
}
