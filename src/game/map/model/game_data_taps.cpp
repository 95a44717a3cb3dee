// What the player and the creatures take from an object: taps and collections, and their recharging.

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "tables/rolls.h"

bool MapObjectGameData::ShowTip() const {
  return CanClick() && clickOutputdata->showTip && SettingModel::IsOn(SwitchSettingEnum::ClickConfirm);
}

float MapObjectGameData::ClickOutputCooldownRemainTime() const {
  return CanClick() ? clickOutputTimeForm.RemainTime() : 0;
}

void MapObjectGameData::SetClickOutputCooldownRemainTime(float seconds) {
  if (CanClick()) clickOutputTimeForm.Init(seconds);
}

std::int64_t MapObjectGameData::ClickOutputCooldownTimeStamp() const { return clickOutputTimeForm.overTimeStamp; }

void MapObjectGameData::SetClickOutputCooldownTimeStamp(std::int64_t ms) {
  if (CanClick()) clickOutputTimeForm.overTimeStamp = ms;
}

void MapObjectGameData::ClickOutputInit() {
  if (!CanClick()) return;
  clickOutputMaxMount = clickOutputCurrentMount = TableDataMgr::GetRandomValue(clickOutputdata->clickTimes);
  if (ClickOutputCanRecharge()) clickOutputTimeForm.Init(TableDataMgr::GetRandomValue(clickOutputdata->cooldown));
}

void MapObjectGameData::StartClickOutputTurnOnTheTimer() {
  if (ClickOutputCanRecharge() && clickOutputCurrentMount < 1) {
    clickOutputTimeForm.StartTiming(Callback(&MapObjectGameData::ClickOutputTimeOver));
  }
}

void MapObjectGameData::RestartClickEvent() {
  ClickOutputInit();
  StartClickOutputTurnOnTheTimer();
}

void MapObjectGameData::RecoverClickOutputimer() {
  if (ClickOutputCanRecharge() && clickOutputCurrentMount < clickOutputMaxMount) {
    clickOutputTimeForm.RecoverTiming(Callback(&MapObjectGameData::ClickOutputTimeOver));
  }
}

void MapObjectGameData::ClearClickOutputTime() {
  clickOutputMaxMount = clickOutputCurrentMount = 0;
  clickOutputTimeForm.Clear();
}

void MapObjectGameData::ClickOutputTimeOver() {
  if (!ClickOutputCanRecharge()) return;
  // The server keeps the taps left, and the local row the end of the next recharge, which the refill sets: a refill
  // whose report was dropped would come back from the reconnection with no taps and a whole cooldown before them.
  if (ComUtil::CampIsCutOff())
    return clickOutputTimeForm.StartTiming(Callback(&MapObjectGameData::ClickOutputTimeOver));
  ClickOutputRechargeOverEvent.Raise(shared_from_this());
}

float MapObjectGameData::CollectionChargeRemainTime() const {
  return collectionChargeTimeStamp == 0 ? 0 : collectionChargeTimeStamp - TimerMgr::TimestampSecond();
}

void MapObjectGameData::SetCollectionChargeRemainTime(float seconds) {
  if (!CanHarvest() || harvestTableData->recordTimeType != kOnlineTimeOnly) return;
  collectionChargeTimeStamp = seconds == 0 ? 0 : std::int64_t{TimerMgr::TimestampSecond()} + RoundToInt(seconds);
}

void MapObjectGameData::StartCollectableGameData() {
  const int count = harvestTableData->harvestCount;
  const std::int64_t stamp = collectionChargeTimeStamp;
  std::string whyNoRecharge;
  if (count == kUnlimitedCount) {
    whyNoRecharge = Format("采集相关：本地记录存在充能时间戳：{0};最大采集数量:{1};但是物品是无限采集的", stamp, count);
  } else if (remainCollectionCount >= count) {
    whyNoRecharge = Format("采集相关：本地记录存在充能时间戳：{0};最大采集数量:{1};但是剩余采集数量：{2}是满的", stamp,
                           count, remainCollectionCount);
  } else if (harvestTableData->chargeTime == 0) {
    whyNoRecharge = Format("采集相关：本地记录存在充能时间戳：{0},但是此物品没有充能时间", stamp);
  }

  if (!whyNoRecharge.empty()) {
    if (stamp != 0) Debug::LogError(whyNoRecharge);
    collectionChargeTimeStamp = 0;
  } else if (stamp == 0) {
    // A visited camp comes from the server alone, which keeps no recharge: its missing stamp is no fault of the
    // device's rows, and the whole charge time is all that can be shown.
    constexpr std::string_view kNoStamp = "采集相关：本地不存在充能时间戳，但是物品的剩余采集次数不满";
    if (GameMgr::GetGameState() == GameState::VisitOthersBaseCamp) {
      Debug::LogI(kNoStamp);
    } else {
      Debug::LogError(kNoStamp);
    }
    ChargeCollectionsFor(harvestTableData->chargeTime);
  } else if (CollectionChargeRemainTime() > 0) {
    ChargeCollectionsFor(RoundToInt(CollectionChargeRemainTime()));
  } else {
    CollectionChargeTimerEndHandler();
  }
}

void MapObjectGameData::ChargeCollectionsFor(int seconds) {
  collectionChargeTimeStamp = std::int64_t{TimerMgr::TimestampSecond()} + seconds;
  RestartTimer(collectChargeTimer, seconds, &MapObjectGameData::CollectionChargeTimerEndHandler);
}

void MapObjectGameData::ModifyRemainCollectionCount() {
  if (harvestTableData->harvestCount == kUnlimitedCount) return;
  --remainCollectionCount;
  if (IsRunning(collectChargeTimer) || harvestTableData->chargeTime == 0) return;
  ChargeCollectionsFor(harvestTableData->chargeTime);
}

void MapObjectGameData::CollectionChargeTimerEndHandler() {
  // The refill changes the stored camp. While the connection is down its report would be dropped, and the game data of
  // the reconnection would bring back the server's count without the recharge that the local row no longer holds, so
  // that the recharge began again from its whole time. It waits for the connection, its end kept as it was.
  if (ComUtil::CampIsCutOff()) {
    constexpr float kSecondsBetweenTries = 1;
    return RestartTimer(collectChargeTimer, kSecondsBetweenTries, &MapObjectGameData::CollectionChargeTimerEndHandler);
  }
  collectionChargeTimeStamp = 0;
  remainCollectionCount = harvestTableData->harvestCount;
  RequestServer_UpdateObjectInfo();
}

void MapObjectGameData::RequestServer_UpdateObjectInfo() const { BaseCampModel::SendCollectRefill(Id(), onlyID); }

void MapObjectGameData::FreezeCollectableGameData() {
  TimerMgr::CloseIfOpen(collectChargeTimer);
  if (!IsRunning(collectTimer)) return;
  Debug::LogI(Format("{0}_{1}关闭采集计时器:{2}", Id(), onlyID, collectTimer), "采集计时器排查错误");
  TimerMgr::Close(collectTimer);
}
