/*
 * Builds a record's starting values from its table rows, and starts and stops the timers of its
 * behaviours. The constructor that takes an id alone reads the tables; the other two leave every
 * row empty, so such a record has no behaviour. `EnableGameData` starts the timers, and goes
 * through `UnfreezeGameData` for spawning and survival, the two that `FreezeGameData` stops and a
 * later unfreeze starts again.
 */
#include "game/map/model/map_object_game_data.h"

#include "base/json.h"
#include "framework/timer_mgr.h"
#include "game/companion/skin_model.h"
#include "game/weather/weather_model.h"

MapObjectGameData::MapObjectGameData(int id, MapObjectTypeEnum layer, MapObjectDataUseStateEnum useState)
    : MapObjectKind(id), mapObjectType(layer), dataUseState(useState) {}

MapObjectGameData::MapObjectGameData(MapObjectDataUseStateEnum useState)
    : MapObjectGameData(0, MapObjectTypeEnum::None, useState) {}

MapObjectGameData::MapObjectGameData(int id)
    : MapObjectGameData(id, MapObjectTypeEnum::Entity, MapObjectDataUseStateEnum::Using) {
  InitializeTableData();
}

// The rows come first, because each `Can...` and `Is...` test below reads them. Each starting step
// runs only behind its own test, and some of them dereference the row without a check.
void MapObjectGameData::InitializeTableData() {
  FetchRows();
  if (!basicTableData) return;
  if (basicTableData->initLock) objectStatus = MapObjectStatus::Lock;
  InitializeCombatValues(*this);
  if (CanClick()) ClickOutputInit();
  if (CanHarvest()) InitializeCollectableTableData();
  if (CanDerivative()) DerivativeInit();
  if (CanSurvical()) SurvivalTimeInit();
  if (CanProduce()) InitializeProduceData();
  if (IsWeatherChangeDevice()) InitializeWeatherChangeDeviceData();
  if (CanBeFed()) InitializeFeedData();
  if (CanFixOut()) FixedOutPutInit();
  // Only the types X and Y pass this test, so whatever is not Y is X and becomes horizontal.
  if (IsWallLink()) {
    wallLinkDerValue =
        IsOfType(ObjectKind::ISWALLLINK_TYPE_Y) ? WallLinkDerEnum::Vertical : WallLinkDerEnum::Horizontal;
  }
}

void MapObjectGameData::InitializeCollectableTableData() { remainCollectionCount = harvestTableData->harvestCount; }

// The field's default is 0, which does not equal the mark of an idle producer, -1.
void MapObjectGameData::InitializeProduceData() { produceID = kNoProduction; }

void MapObjectGameData::InitializeFeedData() {
  feedMaxProgress = TableDataMgr::GetSingleFeedEventTableData(Id())->targetProgress;
}

// With a maximum of 1, `CanUseWeatherChangeDevice` waits for a count of 1. Other devices keep 0,
// and 0 >= 0 holds from the start.
void MapObjectGameData::InitializeWeatherChangeDeviceData() {
  if (Id() == ObjectId::RAIN_DEVICE || Id() == ObjectId::kSnowDevice) weatherChangeDeviceMaxCount = 1;
}

// `shared_from_this` needs a `Ref` that owns the record when the timer fires, so a record must not
// be a plain local object.
TimerCallback MapObjectGameData::Callback(void (MapObjectGameData::*method)()) {
  return Guarded(this, [this, method] {
    const auto keepAlive = shared_from_this();  // a listener may take the object off the map
    (this->*method)();
  });
}

// The reference lets the new handle replace the old one. Closing first keeps one timer per field,
// so the method is not called twice.
void MapObjectGameData::RestartTimer(int& timer, float seconds, void (MapObjectGameData::*method)()) {
  TimerMgr::CloseIfOpen(timer);
  timer = TimerMgr::StartOneTimerWithSecond(seconds, Callback(method), true);
}

bool MapObjectGameData::IsRunning(int timer) { return TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed; }

bool MapObjectGameData::SpecialConditionJudgement() const {
  return !IsLimitedTimePaidObject() || objectStatus != MapObjectStatus::Normal;
}

std::string MapObjectGameData::StoreDataList() const { return ToJson(storeDataList); }

// A text that parses replaces the whole list; nothing is appended.
void MapObjectGameData::SetStoreDataList(std::string_view json) {
  if (auto items = TryFromJson<std::vector<Article>>(json)) storeDataList = std::move(*items);
}

// The default is looked up on the first request and then kept. An empty answer is not remembered,
// so the next call asks again.
Ref<SkinModel_Data> MapObjectGameData::SkinUseData() {
  if (!skinUseData_) skinUseData_ = SkinModel::GetServerSkin(Id(), 0);
  return skinUseData_;
}

void MapObjectGameData::EnableGameData() {
  EnableGameData_AffectedWeather();
  if (CanHarvest()) StartCollectableGameData();
}

void MapObjectGameData::EnableGameData_AffectedWeather() {
  if (CanClick()) StartClickOutputTurnOnTheTimer();
  UnfreezeGameData();
  if (CanProduce()) StartProduceTurnOnTheTimer();
  // Follows the starts of taps and production, since it tracks whichever of those timers is
  // running.
  if (IsServerUpdateTime()) UpdateOnlineTimeInit();
  if (CanFixOut()) StartFixedOutPutTurnOnTheTimer();
}

void MapObjectGameData::DisableGameData() {
  FreezeGameData();
  if (IsCanLevelUp()) StopLevelUpBuildingTimer();
}

// The stops ask nothing about the object's kind, so this can be called on a record without any
// behaviour.
void MapObjectGameData::FreezeGameData() {
  FreezeCollectableGameData();
  FreezeAttackData();
  StopDerivativeTimer();
  StopSurvivalTimer();
}

void MapObjectGameData::UnfreezeGameData() {
  if (CanDerivative()) StartDerivativeTurnOnTheTimer(WeatherModel::WeatherChange());
  // Asks `CanSurvivalTime` rather than `CanSurvical`, so a paid object that has been bought gets
  // no countdown.
  if (CanSurvivalTime()) StartSurvivalTurnOnTheTimer(WeatherModel::WeatherChange());
}

void MapObjectGameData::ClearGameData() {
  ClearCollectableData();
  ClearAttackData();
}

void MapObjectGameData::ClearCollectableData() {
  FreezeCollectableGameData();
  // The harvests left, the end of their recharge and what a creature carries stay: the own camp's store holds this
  // record, and a camp left while the connection was down is built again from it, with no login to bring them back
  // from the server, which still counts the load as carried.
  inBiologicalNest = false;
}

void MapObjectGameData::FreezeAttackData() { TimerMgr::CloseIfOpen(polluteTimer); }

void MapObjectGameData::SetMaxValueForPurify() {
  // Taps without a `clickTimes` range keep their counts. The upper end is truncated: 3.9 gives 3
  // taps, both as the maximum and as what is left.
  if (CanClick() && clickOutputdata->clickTimes) {
    clickOutputMaxMount = clickOutputCurrentMount = TruncToInt(clickOutputdata->clickTimes->max);
  }
  if (CanDerivative()) derivativeCurrentMaxMount = derivativeCurrentMount = spawnData->spawnCount;
}
