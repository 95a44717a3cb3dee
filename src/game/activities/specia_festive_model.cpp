/*
 * Holds the festival's state in variables of this file and carries out its two trades. A refresh
 * of the activity takes the limit and the object type from the configuration at once, then
 * requests the record, from which `Load` rebuilds both lists and the counts. Buying and exchanging
 * go through `SendAndWait`, and their callbacks change local state only after the server has
 * agreed, then raise the event that redraws the screen. The festival objects on the map are
 * registered one by one and forgotten when game data is loaded or the player logs out.
 */
#include "game/activities/specia_festive_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/activities/activity_model.h"
#include "game/activities/specia_festive_ui_ctrl.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/reply_errors.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace SpeciaFestiveModel {
namespace {

constexpr data::Variable kCoin = data::VariableFestivalActivityCoin;
// Until a festival has named its own.
constexpr int kUsualExchangeType = 8130;
constexpr int kUsualDayLimit = 20;

SpeciaFestiveData festival;
int sameDayCount = 0;
int sameDayMaxCount = kUsualDayLimit;
int exchangeType = kUsualExchangeType;
int exchangeCount = 0;
// Entries can turn null while they stay in the list, so whoever reads it must test each one.
MapObjectList speciaFestiveMapObjectList;

// Replaces the lists with new entries, so an entry that a caller still holds from before is no
// longer part of them.
void Load(const network::FestivalGetDataResponse& reply) {
  const data::FestivalData& record = reply.data();
  festival = {};
  // A protobuf map has no fixed order of iteration; sorting by id gives the goods the same order
  // after each load.
  for (const auto& [id, goods] : Schema::SortedByKey(record.shopmap())) {
    festival.shopList.push_back(MakeRef<SpeciaFestiveShopData>(TableDataMgr::GetSingleShopTableData(id),
                                                               static_cast<int>(goods.purchasedcount())));
  }
  for (const auto& [id, coins] : Schema::SortedByKey(record.exchangemap())) {
    const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
    festival.exchangeList.push_back(MakeRef<SpeciaFestiveExchangeData>(row->id, row->level, static_cast<int>(coins)));
  }
  // The level decides the final order, not the id. The sort is not stable, so entries of equal
  // level may come in either order.
  std::ranges::sort(festival.exchangeList, {}, [](const auto& entry) { return entry->objectLevel; });
  exchangeCount = record.currency();
  // Once the refresh time has passed, the recorded count belongs to an earlier day. With a refresh
  // time of 1000, the count still stands at second 1000 and reads 0 from 1001 on.
  sameDayCount = record.nextrefreshtime() < TimerMgr::TimestampSecond() ? 0 : record.mergeextranum();
}

void OnActivityRefresh(const Ref<ActivityBaseData>& activity) {
  if (!activity->IsOpenAs(data::ActivityTypeFestival)) return;
  const data::FestivalActivityConfig& config = activity->ServerActivityData().festival();
  sameDayMaxCount = config.mergeextranum();
  exchangeType = TableDataMgr::GetSingleSpecialFestivalTableData(config.festivalid())->activityObjectType;

  const auto logRefusal = [](int code) {
    const std::string name = Schema::MemberName(static_cast<network::Status>(code));
    Debug::LogError(Format("请求请求兑换活动数据服务器反馈错误 Code : {0} - {1}", code, name));
  };
  // Until the reply arrives the earlier lists stay in place, and a refusal is only logged, so it
  // leaves them as they are.
  GameMgr::GameNetMgr().Send(cmd::FestivalCmdGetData,
                             OnReply<network::FestivalGetDataResponse>(Load).OnError(logRefusal));
}

void OnActivityClose(const Ref<ActivityBaseData>& activity) {
  if (activity->Type() == data::ActivityTypeFestival && UIMgr::IsOpen<SpeciaFestiveUICtrl>())
    UIMgr::HideUI<SpeciaFestiveUICtrl>();
}

/// Keeps the player waiting until the reply, whose body an exchange leaves empty.
void SendAndWait(int command, const Schema::Record& event, const char* label, RewardCallback onAgreed) {
  // Takes the waiting screen down first, so that a refusal releases the player as well. Only an
  // agreed request reaches `onAgreed`.
  const auto accept = [onAgreed](int code, const network::CommonRewardResponse& reply) {
    ComUtil::HideLinkServerUI();
    if (code != NetMgr::Successful_ResponseCode) {
      LogReplyError(code);
      return false;
    }
    onAgreed(reply.reward());
    return true;
  };
  // Shown before sending, and hidden again at once if nothing was sent, because then no reply will
  // come to do it.
  ComUtil::ShowLinkServerUI();
  if (GameMgr::GameNetMgr().Send(command, event, OnAnyReply<network::CommonRewardResponse>(accept), label) ==
      NetMgr::kNotSent)
    ComUtil::HideLinkServerUI();
}

// The entry is shared with the shop list, so the raised count is what the redraw reads. The event
// must therefore come after the increment.
void ShopBuyObject(const Ref<SpeciaFestiveShopData>& entry) {
  ++entry->buyCount;
  Event_RefreshUI.Raise(type);
}

void ForgetMapObjects() { speciaFestiveMapObjectList.clear(); }

void Initialize() {
  ActivityModel::Event_ActivityDataRefresh.Add(OnActivityRefresh);
  ActivityModel::Event_ActivityClose.Add(OnActivityClose);
}

}  // namespace

const SpeciaFestiveData& Data() { return festival; }
int SameDayCount() { return sameDayCount; }
int SameDayMaxCount() { return sameDayMaxCount; }
int ExchangeCount() { return exchangeCount; }
int ExchangeType() { return exchangeType; }

// The event carries no amount; listeners read the new total from `ExchangeCount`.
void AddExchangeGold(int count) {
  exchangeCount += count;
  Event_SpeciaFestiveGoldChanged.Raise();
}

// Clears out entries that have become null before adding, and adds an object already listed no
// second time.
void AddSpeciaFestiveMapObject(Loan<MapObject> object) {
  std::erase(speciaFestiveMapObjectList, nullptr);
  AppendOnce(speciaFestiveMapObjectList, object);
}

void RemoveSpeciaFestiveMapObject(Loan<MapObject> object) { std::erase(speciaFestiveMapObjectList, object); }

// Searches in the order in which the objects were registered, passing over null entries, and
// returns an empty loan if no level matches.
Loan<MapObject> HasDesignatedLevel(int level) {
  for (const Loan<MapObject>& object : speciaFestiveMapObjectList) {
    if (object && object->Data()->basicTableData->level == level) return object;
  }
  return {};
}

void RequestFestivalExchange(Point cell, int objectId, int coins, RewardCallback completion) {
  network::FestivalExchangeEvent event;
  event.set_count(coins);
  *event.add_list() = ComUtil::ConvertPointToCoordinateData(cell, objectId);
  SendAndWait(cmd::FestivalCmdExchange, event, "请求兑换积分", std::move(completion));
}

void RequestShopBuyItem(int shopId, int price, RewardCallback completion) {
  network::FestivalBuyItemEvent event;
  event.set_id(shopId);
  event.set_variable(kCoin);
  event.set_count(price);
  SendAndWait(cmd::FestivalCmdBuyItem, event, "请求商店购买", std::move(completion));
}

// Does nothing if the entry is no longer in the current list or no object of its level is
// registered. The match is by level alone.
void ExchangeObject(const Ref<SpeciaFestiveExchangeData>& entry) {
  if (std::ranges::count(festival.exchangeList, entry) == 0) return;
  const Loan<MapObject> object = HasDesignatedLevel(entry->objectLevel);
  if (!object) return;
  // The object may vanish while the reply is awaited, so the callback tests it again, and it
  // carries its own copy of the coins. The removal precedes the event because the redraw looks for
  // an object of that level again.
  RequestFestivalExchange(object->StaticPos(), object->Data()->Id(), entry->coins,
                          [object, coins = entry->coins](const data::RewardData&) {
                            if (object) MapMgr::RemoveOneMapObject(object);
                            Event_RefreshUI.Raise(type);
                            ComUtil::ModifySupplies(kCoin, coins);
                          });
}

// The goods are handed over and the price is taken off, a price of 30 as -30, before the purchase
// is counted and the screen redrawn.
void BuyObject(const Ref<SpeciaFestiveShopData>& entry) {
  RequestShopBuyItem(entry->data->id, entry->data->price, [entry](const data::RewardData& goods) {
    ComUtil::ReceiveServerReward(goods);
    ComUtil::ModifySupplies(kCoin, -entry->data->price);
    ShopBuyObject(entry);
  });
}

}  // namespace SpeciaFestiveModel

void RegisterSpeciaFestiveModel() {
  using namespace SpeciaFestiveModel;
  ModelMgr::RegisterModel(
      {.Initialize = Initialize, .LoadGameDataFromServer = [](const auto&) { ForgetMapObjects(); }});
  ModelMgr::RegisterLogout({.Logout = ForgetMapObjects});
}
