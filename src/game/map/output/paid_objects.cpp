/*
 * Opens a price or confirmation bubble over a tapped object and carries out the player's answer.
 * ClickInLockObject and ClickPrayingDevice fill the bubble and hand it one of the Event_
 * functions, which lets go of the bubble before anything else. Chests and special balls then pass
 * through PayToUnlock, which charges the player and fills one shared unlock message step by step.
 * Prayers do not use that message: they charge diamonds or use up the item, and start the weather.
 */
#include "game/map/output/paid_objects.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/special_balls.h"
#include "game/hud/panels/map_panels.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr int kChestDeclinedEvent = 10502;
constexpr int kChestBoughtEvent = 10503;

/// Each weather has a device that works for diamonds, and after it an item that is used up.
constexpr WeatherEnum kPrayedFor[] = {WeatherEnum::RainyDay, WeatherEnum::Windy, WeatherEnum::Night};

// The bubbles that are open. A second tap fills the same one again.
Loan<BuyResourceInGameCtrl> buyResourceInGameCtrl;
Loan<PrayForRainInGameCtrl> prayForRainInGameCtrl;

// The position in the run of praying ids, or 0 for any other object. Even numbers are the paid
// devices and odd ones the items. Half the number picks the weather, so 3 is the item for
// kPrayedFor[1], Windy. The three weathers cover the numbers 0 to 5.
int PrayerNumber(const MapObjectGameData& data) {
  return data.IsPrayerDevice() ? data.Id() - ObjectId::PREFECT_PRAYING_DEVICE_RAIN : 0;
}

// Falls back on the object's own node when it has no separate top.
Vec3 TopOf(const MapObject& object) {
  return (object.topTransform ? *object.topTransform : object.GetNode()).Position();
}

std::string DescriptionOf(const MapObjectGameData& data) {
  return L10Mgr::GetText(TextId{data.basicTableData->describe});
}

void PopUpOver(MapObject& object, Node& bubble) {
  bubble.SetPosition(TopOf(object));
  bubble.SetParentInPlace(object.GetNode());
  AnimMgr::PlayUIAppearAnimation(bubble);
}

void Offer(const Loan<MapObject>& object, int rewardId, Article cost, int timer,
           BuyResourceInGameCtrl::Completion onDone) {
  // Only the first tap creates the bubble. InitUI and the handler are set on each call, so a
  // bubble that is reused for another object answers for that one.
  if (!buyResourceInGameCtrl) buyResourceInGameCtrl = GetBuySpecialBallViewCtrl(TopOf(*object));
  buyResourceInGameCtrl->InitUI(object->Data()->Id(), rewardId, cost, DescriptionOf(*object->Data()), timer, object);
  PopUpOver(*object, buyResourceInGameCtrl->GetNode());
  buyResourceInGameCtrl->Event_InteractionComplete = std::move(onDone);
}

void AskToPray(const Loan<MapObject>& item) {
  if (!prayForRainInGameCtrl) prayForRainInGameCtrl = GetPrayForRainInGameCtrl(TopOf(*item));
  prayForRainInGameCtrl->InitUI(DescriptionOf(*item->Data()), item);
  PopUpOver(*item, prayForRainInGameCtrl->GetNode());
  prayForRainInGameCtrl->Event_InteractionComplete = Event_PrayingForRain;
}

// Reads the first stored article, so the ball must still hold its stock: at(0) throws on an empty
// list.
Article PriceOfSpecialBall(const MapObjectGameData& ball) {
  return {data::VariableDiamond, TableDataMgr::GetSingleMapObjectTableData(ball.storeDataList.at(0).id)->discountPrice};
}

Article PriceOfPrayer() { return {data::VariableDiamond, ConstValue(GameConst::kPrayerPrice)}; }

// Expects a positive count and turns it round: a price of 30 changes the supply by -30.
void Pay(Article price) { ComUtil::ModifySupplies(static_cast<data::Variable>(price.id), -price.count); }

// The steps of the unlock message, which only the base camp sends.

network::UnlockCommonPayBoxEvent unLockDataEvent;

/// The server answers an unlock with its code alone: 0 takes it, and any other closes the connection, after which the
/// game rolls back.
ServerCallback UnLockObjectEventCallBack() { return {}; }

// The message object is reused, so it is emptied before the other steps fill it.
void Server_UnLockReadyObjectData() {
  if (ComUtil::CanSendToServer()) unLockDataEvent.Clear();
}

void Server_UnLockSelfData(Point point, int id) {
  if (ComUtil::CanSendToServer())
    *unLockDataEvent.mutable_coordinate() = ComUtil::ConvertPointToCoordinateData(point, id);
}

void Server_UnLockCostDiamond(int costId, int count, int diamonds) {
  // The spend is sent as a negative change, while the diamonds go as a positive count.
  if (!ComUtil::CanSendToServer()) return;
  *unLockDataEvent.mutable_spend() = ToMaterial({costId, -count});
  unLockDataEvent.set_diamondreplacecount(diamonds);
}

void Server_RequestUnLockObject(int command, std::string label) {
  if (ComUtil::CanSendToServer())
    GameMgr::GameNetMgr().CacheSend(command, unLockDataEvent, UnLockObjectEventCallBack(), std::move(label));
}

/// Takes the price and the diamonds that stand in for the rest of it, and tells the server.
void PayToUnlock(const MapObject& object, Article price, int diamonds, int command, std::string label) {
  Server_UnLockReadyObjectData();
  Server_UnLockSelfData(object.StaticPos(), object.Data()->Id());
  // The player is charged whether or not a message goes out, since only the Server_ steps ask
  // CanSendToServer.
  Pay(price);
  if (diamonds > 0) Pay({data::VariableDiamond, diamonds});
  Server_UnLockCostDiamond(price.id, price.count, diamonds);
  Server_RequestUnLockObject(command, std::move(label));
}

void StartWeatherOf(const Loan<MapObject>& device) {
  WeatherModel::PrayingDerviceRain(kPrayedFor[PrayerNumber(*device->Data()) / 2],
                                   ConstValue(GameConst::kSummonedWeatherSeconds), device, false);
}

}  // namespace

void ClickInLockObject(Loan<MapObject> object) {
  const MapObjectGameData& data = *object->Data();
  // Objects without a limited life pass 0 as their timer.
  const int timer = data.CanSurvical() ? data.survivalTimeFormData.needTimer : 0;
  // A special ball is priced by its stock and a chest by its own cost. An object with neither only
  // leaves a warning, and no bubble opens.
  if (data.IsSpecialBall() && data.HasStore())
    Offer(object, data.storeDataList.front().id, PriceOfSpecialBall(data), timer, Event_SpecialBallInteractionComplete);
  else if (data.CanClick() && data.clickOutputdata->cost)
    Offer(object, 0, *data.clickOutputdata->cost, timer, Event_TreasureChestInteractionComplete);
  else
    Debug::LogWarning(std::to_string(data.Id()));
}

void ClickPrayingDevice(Loan<MapObject> device) {
  if (PrayerNumber(*device->Data()) % 2 == 1) return AskToPray(device);
  Offer(device, 0, PriceOfPrayer(), 0, Event_PrayingDeviceRainhandle);
  device->Data()->StartClickOutputTurnOnTheTimer();
}

void Event_TreasureChestInteractionComplete(bool paid, int diamonds, Loan<MapObject> chest) {
  // Let go before any return, so that the next tap creates a new bubble even after a refusal.
  buyResourceInGameCtrl = nullptr;
  if (!chest) return;
  // No full payment and no diamonds means that the player declined.
  if (!paid && diamonds < 1)
    return GameAnalysisMgr::GameAnalysisMethod(kChestDeclinedEvent, chest->EntityTransform()->Name());

  MapObjectGameData& data = *chest->Data();
  // A copy, because the count may be lowered below and the chest's own cost must stay as it is.
  Article price = *data.clickOutputdata->cost;
  if (paid)
    GameAnalysisMgr::GameAnalysisMethod(kChestBoughtEvent, data.Id());
  else
    price.count = ComUtil::GetSuppliesValue(static_cast<data::Variable>(price.id));
  // With a cost of 100, 60 in hand and 8 diamonds, the count has become 60. The player loses 60
  // and 8 diamonds, and the message carries -60 and 8.
  PayToUnlock(*chest, price, paid ? 0 : diamonds, cmd::UnlockPayBox, "解锁宝箱");

  if (data.IsLimitedTimePaidObject()) {
    UnlockSpecialOver(chest);
  } else {
    // Without the Lock status, later taps no longer lead to ClickInLockObject.
    data.objectStatus = MapObjectStatus::Normal;
    chest->EnableMapObject();
  }
  chest->ShowInitLockEffect();
}

void Event_SpecialBallInteractionComplete(bool paid, int, Loan<MapObject> ball) {
  buyResourceInGameCtrl = nullptr;
  // The diamond count is ignored, as the price is itself in diamonds.
  if (!paid || !ball) return;
  PayToUnlock(*ball, PriceOfSpecialBall(*ball->Data()), 0, cmd::UnlockSpecialBox, "限时付费物品解锁");
  UnlockSpecialOver(ball);
  ball->ShowInitLockEffect();
}

void Event_PrayingDeviceRainhandle(bool paid, int, Loan<MapObject> device) {
  buyResourceInGameCtrl = nullptr;
  if (!paid || !device) return;
  Pay(PriceOfPrayer());
  StartWeatherOf(device);
}

void Event_PrayingForRain(bool confirmed, Loan<MapObject> item) {
  prayForRainInGameCtrl = nullptr;
  if (!confirmed || !item) return;
  // Comes before the removal, because the weather is worked out from the item's id.
  StartWeatherOf(item);
  RemoveOneMapObject(item);
}

void Event_BuyTreasureOver(Loan<MapObject> chest) {
  constexpr float kBreathScale = 1.11f;
  constexpr float kBreathSeconds = 0.5f;
  Debug::Log("宝箱被解锁了");
  // In any other game state the chest keeps its status, and only the log line is written.
  if (GameMgr::GetGameState() != GameState::MainScene) return;
  chest->Data()->objectStatus = MapObjectStatus::Normal;
  AnimMgr::PlayBreathAnimation(chest->GetNode(), kBreathScale, kBreathSeconds);
}

}  // namespace MapMgr
