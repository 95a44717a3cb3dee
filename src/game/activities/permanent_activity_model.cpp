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

std::vector<Ref<PermanentActivityData>> allActivity;

/// An offer and an entry of its list describe their goods alike.
template <class Terms, class Items>
void AddCommodity(PermanentActivityData& offer, const Terms& terms, const Items& items) {
  const auto commodity = MakeRef<PermanentActivityCommodity>();
  commodity->OnlyID = std::ssize(offer.commoditys);
  for (const data::CommonItem& item : items) commodity->articles.push_back(ComUtil::ConvertCommonItemToArticle(item));
  commodity->CurrentPrice = ComUtil::ConvertMaterialToArticle(terms.spentmaterial());
  commodity->OriginalPrice = terms.originprice();
  commodity->LimitPurchase = terms.maxbuycount();
  commodity->Purchased = terms.curbuycount();
  offer.commoditys.push_back(commodity);
}

Ref<PermanentActivityData> OfferOf(const data::RechargeActivityItemConfig& config) {
  const auto offer = MakeRef<PermanentActivityData>();
  offer->OnlyID = config.onlyid();
  offer->Type = static_cast<PermanentActivityType>(config.type() - config::ActivityTypeExchange);
  offer->Title = config.title();
  offer->Describe = config.describe();
  offer->RechargeCode = config.rechargecode();
  offer->Discount = config.discount();
  if (const auto left = config.endtime() - TimerMgr::TimestampSecond(); left > 0)
    offer->Timer = TimerMgr::StartOneTimerWithSecond(left, {}, /*compensation=*/true);
  if (offer->Type == PermanentActivityType::DiamondB) {
    for (const data::ExchangeActivityData& entry : config.exchangelist())
      AddCommodity(*offer, entry, entry.rewardlist());
  } else {
    AddCommodity(*offer, config, config.reward());
  }
  return offer;
}

void Callback_GetPermanentActivityData(const network::GetRechargeActivityResponse& reply) {
  Clear();
  for (const data::RechargeActivityItemConfig& offer : reply.activity().list()) {
    const bool known = offer.type() >= config::ActivityTypeExchange && offer.type() <= config::ActivityTypeRecharge;
    if (known && offer.status()) allActivity.push_back(OfferOf(offer));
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

}  // namespace

const std::vector<Ref<PermanentActivityData>>& AllActivity() { return allActivity; }

void Clear() {
  for (const auto& offer : allActivity) TimerMgr::CloseIfOpen(offer->Timer);
  allActivity.clear();
}

bool BuyCommodity(const PermanentActivityData& offer, const Ref<PermanentActivityCommodity>& commodity,
                  Action onBought) {
  if (commodity->Purchased >= commodity->LimitPurchase || !CheckCanPay(commodity->CurrentPrice)) return false;
  const Article change{commodity->CurrentPrice.id, -commodity->CurrentPrice.count};
  network::BuyRechargeActivityEvent event;
  event.set_activityonlyid(offer.OnlyID);
  event.set_index(commodity->OnlyID);
  *event.mutable_material() = ComUtil::ConvertArticleToMaterial(change);
  const auto book = [commodity, change, onBought](const network::CommonRewardResponse& reply) {
    ReceiveAndShowReward(reply.reward());
    ComUtil::ModifySupplies(change.id, change.count);
    ++commodity->Purchased;
    onBought();
  };
  return GameMgr::GameNetMgr().Send(cmd::BuyRechargeActivity, event, OnReply<network::CommonRewardResponse>(book)) !=
         NetMgr::kNotSent;
}

void BuyRechargeOffer(const PermanentActivityData& offer) {
  PurchaseModel::Purchase(recharge::RechargeItemTypeActivity, offer.OnlyID, offer.RechargeCode);
}

}  // namespace PermanentActivityModel

void RegisterPermanentActivityModel() {
  using namespace PermanentActivityModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = RequestOffers});
  ModelMgr::RegisterDisconnect({.OnAutoDisconnected = Clear, .OnManualDisconnected = Clear});
  ModelMgr::RegisterLogout({.Logout = Clear});
}
