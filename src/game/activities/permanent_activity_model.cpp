/*
 * Turns the server's list of offers into records, and books what the player buys from them. The
 * login data triggers the request, and its reply empties the old state and fills one map for each
 * kind, plus the list of offers that get a tab. List and maps share the same records, so a
 * purchase booked through one is seen through the other. A buy for a currency checks the limit and
 * the price, asks the server, and changes supplies and counts only when the reward comes back.
 * Disconnects and logout empty everything.
 */
#include "game/activities/permanent_activity_model.h"

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/activities/activity_rewards.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/supplies.h"
#include "net/net_mgr.h"

namespace PermanentActivityModel {
namespace {

// Holds a subset of the records in the three maps below, so code that must reach every offer has
// to walk the maps.
std::vector<Ref<PermanentActivityData>> allActivity;
std::map<int, Ref<PermanentActivityData_DiamondA>> diamondADic;
std::map<int, Ref<PermanentActivityData_DiamondB>> diamondBDic;
std::map<int, Ref<PermanentActivityData_Recharge>> rechargeDic;

std::vector<Article> ArticlesOf(const google::protobuf::RepeatedPtrField<data::CommonItem>& items) {
  std::vector<Article> articles;
  for (const data::CommonItem& item : items) articles.push_back(ComUtil::ConvertCommonItemToArticle(item));
  return articles;
}

/// The fields that every kind has.
template <class Record>
Ref<Record> RecordOf(const data::RechargeActivityItemConfig& config) {
  const auto offer = MakeRef<Record>();
  offer->OnlyID = config.onlyid();
  // Works only while the server's three types are consecutive and in the order of the enum:
  // ActivityTypeExchange gives 0, DiamondA, and the list and recharge types must give 1 and 2. The
  // screen picks the map to search by this value.
  offer->Type = static_cast<PermanentActivityType>(config.type() - config::ActivityTypeExchange);
  offer->Title = config.title();
  offer->Describe = config.describe();
  offer->Status = config.status();
  offer->EndTimestamp = config.endtime();
  // An offer that has already ended keeps Timer at 0. With an end at 1000, a reply handled at 940
  // starts a timer of 60 seconds, and one handled at 1000 starts none.
  if (const auto left = config.endtime() - TimerMgr::TimestampSecond(); left > 0)
    offer->Timer = TimerMgr::StartOneTimerWithSecond(left, {}, /*compensation=*/true);
  return offer;
}

Ref<PermanentActivityData> AddDiamondA(const data::RechargeActivityItemConfig& config) {
  const auto offer = RecordOf<PermanentActivityData_DiamondA>(config);
  offer->articles = ArticlesOf(config.reward());
  offer->LimitPurchase = config.maxbuycount();
  offer->OriginalPrice = config.originprice();
  offer->CurrentPrice = ComUtil::ConvertMaterialToArticle(config.spentmaterial());
  offer->Purchased = config.curbuycount();
  // The map and the caller get the same record, the caller through its base type.
  return diamondADic[offer->OnlyID] = offer;
}

Ref<PermanentActivityData> AddDiamondB(const data::RechargeActivityItemConfig& config) {
  const auto offer = RecordOf<PermanentActivityData_DiamondB>(config);
  for (const data::ExchangeActivityData& entry : config.exchangelist()) {
    const auto commodity = MakeRef<PermanentActivityData_DiamondB_Commodity>();
    // Taken before the push, so the size is the position this package is about to get: 0 for the
    // first, 2 for the third. RequestBuy sends it as the index.
    commodity->OnlyID = std::ssize(offer->commoditys);
    commodity->articles = ArticlesOf(entry.rewardlist());
    commodity->OriginalPrice = entry.originprice();
    commodity->CurrentPrice = ComUtil::ConvertMaterialToArticle(entry.spentmaterial());
    commodity->LimitPurchase = entry.maxbuycount();
    commodity->Purchased = entry.curbuycount();
    offer->commoditys.push_back(commodity);
  }
  return diamondBDic[offer->OnlyID] = offer;
}

Ref<PermanentActivityData> AddRecharge(const data::RechargeActivityItemConfig& config) {
  const auto offer = RecordOf<PermanentActivityData_Recharge>(config);
  offer->articles = ArticlesOf(config.reward());
  offer->LimitPurchase = config.maxbuycount();
  offer->Discount = config.discount();
  offer->RechargeCode = config.rechargecode();
  offer->Purchased = config.curbuycount();
  return rechargeDic[offer->OnlyID] = offer;
}

void Callback_GetPermanentActivityData(const network::GetRechargeActivityResponse& reply) {
  // The reply replaces all offers, so the timers of the old ones must be closed while their
  // records can still be found.
  Clear();
  for (const data::RechargeActivityItemConfig& config : reply.activity().list()) {
    Ref<PermanentActivityData> offer;
    if (config.type() == config::ActivityTypeExchange) offer = AddDiamondA(config);
    if (config.type() == config::ActivityTypeExchangeList) offer = AddDiamondB(config);
    if (config.type() == config::ActivityTypeRecharge) offer = AddRecharge(config);
    // An unknown type leaves the offer null and is skipped. An offer with a false Status stays in
    // its map but gets no tab.
    if (offer && offer->Status) allActivity.push_back(offer);
  }
}

void RequestOffers(const network::GetLoginDataResponse& /*serverData*/) {
  network::GetRechargeActivityEvent event;
  event.set_clientversion(QVNativeBridge::GetAppVersion());
  event.set_userlevel(PlayerModel::GameData().Level());
  event.set_tunnel(LaunchMgr::VersionData().id());
  GameMgr::GameNetMgr().Send(cmd::GetRechargeActivity, event,
                             OnReply<network::GetRechargeActivityResponse>(Callback_GetPermanentActivityData));
}

/// Asks the server for one package at that price. `book` runs once the goods are paid out.
bool RequestBuy(int offerId, int index, const Article& price, Action book) {
  // Nothing has been sent or booked at this point, so a false result leaves the offer as it was.
  if (!CheckCanPay(price)) return false;
  // The event carries the price as a change to the player's supplies: a price of 30 goes out as
  // -30.
  network::BuyRechargeActivityEvent event;
  event.set_activityonlyid(offerId);
  event.set_index(index);
  *event.mutable_material() = ComUtil::ConvertArticleToMaterial({price.id, -price.count});
  // Booking waits for the reply, so a request that is never answered costs nothing here. The
  // callback owns `book`, and with it the records that `book` refers to.
  const auto onReward = [book = std::move(book)](const network::CommonRewardResponse& reply) {
    ReceiveAndShowReward(reply.reward());
    book();
  };
  // True means only that the request went out, not that the purchase succeeded. The panels block
  // their button on it.
  return GameMgr::GameNetMgr().Send(cmd::BuyRechargeActivity, event,
                                    OnReply<network::CommonRewardResponse>(onReward)) != NetMgr::kNotSent;
}

}  // namespace

const std::vector<Ref<PermanentActivityData>>& AllActivity() { return allActivity; }
const std::map<int, Ref<PermanentActivityData_DiamondA>>& DiamondADic() { return diamondADic; }
const std::map<int, Ref<PermanentActivityData_DiamondB>>& DiamondBDic() { return diamondBDic; }
const std::map<int, Ref<PermanentActivityData_Recharge>>& RechargeDic() { return rechargeDic; }

void Clear() {
  // An offer without a tab has a timer too.
  const auto closeTimers = [](const auto& offers) {
    for (const auto& [id, offer] : offers) TimerMgr::CloseIfOpen(offer->Timer);
  };
  // The timers go first, since their ids are read from the records that the maps hold. Clearing
  // drops only these references: a panel or a waiting reply that holds a record keeps it alive.
  closeTimers(diamondADic);
  closeTimers(diamondBDic);
  closeTimers(rechargeDic);
  allActivity.clear();
  diamondADic.clear();
  diamondBDic.clear();
  rechargeDic.clear();
}

bool BuyDiamondA(const Ref<PermanentActivityData_DiamondA>& offer, Action onBought) {
  // A limit of 3 with 3 purchased stops here, and a limit of 0 stops the first purchase too.
  // Purchased rises only with the reply, so requests still under way are not counted.
  if (offer->Purchased >= offer->LimitPurchase) return false;
  // The offer is a single package, hence index 0. The callback holds the record itself, so it
  // stays valid even if Clear empties the maps before the reply. Booking precedes onBought,
  // because the redraw reads the new count.
  return RequestBuy(offer->OnlyID, 0, offer->CurrentPrice, [offer, onBought] {
    BuyDiamondAPackage(*offer);
    onBought();
  });
}

bool BuyDiamondBCommodity(const PermanentActivityData_DiamondB& offer,
                          const Ref<PermanentActivityData_DiamondB_Commodity>& commodity, Action onBought) {
  if (commodity->Purchased >= commodity->LimitPurchase) return false;
  // The offer's id is read now and only the package is captured, so the reference to the offer
  // need not last until the reply.
  return RequestBuy(offer.OnlyID, commodity->OnlyID, commodity->CurrentPrice, [commodity, onBought] {
    BuyDiamondBPackage(*commodity);
    onBought();
  });
}

void BuyDiamondAPackage(PermanentActivityData_DiamondA& offer) {
  // ModifySupplies takes a change, hence the minus: with a price of 30 and 1 purchased, supplies
  // change by -30 and the count becomes 2.
  ComUtil::ModifySupplies(offer.CurrentPrice.id, -offer.CurrentPrice.count);
  ++offer.Purchased;
}

void BuyDiamondBPackage(PermanentActivityData_DiamondB_Commodity& commodity) {
  ComUtil::ModifySupplies(commodity.CurrentPrice.id, -commodity.CurrentPrice.count);
  ++commodity.Purchased;
}

void BuyRechargeOffer(const PermanentActivityData_Recharge& offer) {
  PurchaseModel::Purchase(recharge::RechargeItemTypeActivity, offer.OnlyID, offer.RechargeCode);
}

}  // namespace PermanentActivityModel

void RegisterPermanentActivityModel() {
  using namespace PermanentActivityModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = RequestOffers});
  // Either kind of disconnect drops the offers and their timers, and the next login data brings in
  // a new set.
  ModelMgr::RegisterDisconnect({.OnAutoDisconnected = Clear, .OnManualDisconnected = Clear});
  ModelMgr::RegisterLogout({.Logout = Clear});
}
