// The data of one map object, or of one layer slot of a cell: its kind, and the live state of its behaviours.
// The model, the cell and the shown object share one record as a `Ref`; it is never copied.
#pragma once

#include <optional>

#include "base/event.h"
#include "framework/time_form_data.h"
#include "game/map/model/combat_values.h"
#include "game/map/model/map_fwd.h"
#include "game/map/model/map_object_kind.h"

enum class WeatherChangeEnum;
struct SkinModel_Data;
namespace KDSqlit {
struct DataRow;
}
namespace data {
class DefensiveGridInfo;
class MapObjectData;
}  // namespace data

/// The `recordTimeType` of a behaviour whose time passes only while the game runs.
inline constexpr int kOnlineTimeOnly = 1;
/// A count of spawns or collections that never runs out.
inline constexpr int kUnlimitedCount = -1;

/// Durations are seconds; time stamps are on the server's clock. A timer that outlives its record does nothing.
class MapObjectGameData : public Object,
                          public MapObjectKind,
                          public CombatValues,
                          public std::enable_shared_from_this<MapObjectGameData> {
 public:
  using RecordEvent = Event<Ref<MapObjectGameData>>;

  static constexpr float kDerivativeTweenTime = 0.5f;
  static constexpr int kNoProduction = -1;

  /// See game_data_factory.h.
  MapObjectGameData(int id, MapObjectTypeEnum layer, MapObjectDataUseStateEnum useState);
  explicit MapObjectGameData(MapObjectDataUseStateEnum useState);
  explicit MapObjectGameData(int id);
  MapObjectGameData(const MapObjectGameData&) = delete;

  int onlyID = 0;  ///< Tells it from the other objects of its id on the map.
  MapObjectTypeEnum mapObjectType = MapObjectTypeEnum::None;
  MapObjectDataUseStateEnum dataUseState = MapObjectDataUseStateEnum::None;
  MapObjectStatus objectStatus = MapObjectStatus::Normal;
  Vec3 mapObjectPos{0};  ///< Of an object that stands on no cell.

  /// False only for a paid object that has been bought.
  bool SpecialConditionJudgement() const;

  // Stock: what a producer holds back, or what a loot ball contains.

  std::vector<Article> storeDataList;
  bool fromServer = false;   ///< Whether the server made this loot ball.
  int trophyBallOnlyId = 0;  ///< The number by which the server knows the ball.

  bool HasStore() const { return !storeDataList.empty(); }
  /// As JSON. Setting an empty or damaged text changes nothing.
  std::string StoreDataList() const;
  void SetStoreDataList(std::string_view json);

  // Life on the map.

  void EnableGameData();
  void EnableGameData_AffectedWeather();
  /// Leaves the timers of taps, production and fixed output running.
  void DisableGameData();
  /// While the object is dragged, merged or locked. Its countdowns go on running down, but do not fire.
  void FreezeGameData();
  void UnfreezeGameData();
  void ClearGameData();
  void ClearCollectableData();
  void FreezeAttackData();
  void ClearAttackData() { FreezeAttackData(); }
  /// Fills the taps and spawns of an object whose cell has just been cured.
  void SetMaxValueForPurify();

  int polluteTimer = 0;  ///< A chapter enemy's.

  // Spawning.

  RecordEvent DerivativeTimerOverEvent;
  TimeFormData derivativeTimeForm;
  int derivativeCurrentMount = 0;  ///< Spawns left.
  int derivativeCurrentMaxMount = 0;
  float derivativeDerMaxTime = 0;  ///< The whole of the current interval.

  bool CanGoOnDerivative() const;
  float DerivativeRemainTime() const;
  void SetDerivativeRemainTime(float seconds);
  std::int64_t DerivativeOutTimeStamp() const;
  void SetDerivativeOutTimeStamp(std::int64_t ms);
  /// A newly drawn interval, if the row has one for that weather.
  std::optional<int> DerivativeAffectedByTheWeather(WeatherEnum weather) const;
  void DerivativeInit();
  void StartDerivativeTurnOnTheTimer(WeatherChangeEnum change);
  void StopDerivativeTimer() { derivativeTimeForm.StopTiming(); }
  void RecoverDerivativeTimer();
  void DerivativeChargeFinish();

  // Survival.

  RecordEvent SurvivalTimerOverEvent;
  TimeFormData survivalTimeFormData;
  float survivalMaxTime = 0;  ///< The whole of the current life time.

  /// A paid object withers only while it is locked.
  bool CanSurvivalTime() const { return CanSurvical() && SpecialConditionJudgement(); }
  float SurvivalRemainTime() const;
  void SetSurvivalRemainTime(float seconds);
  std::int64_t SurvivalTimeStamp() const;
  void SetSurvivalTimeStamp(std::int64_t ms);
  /// A newly drawn life time, if the row has one for that weather.
  std::optional<int> SurvivalAffectedByTheWeather(WeatherEnum weather) const;
  void SurvivalTimeInit();
  void StartSurvivalTurnOnTheTimer(WeatherChangeEnum change);
  void StopSurvivalTimer() { survivalTimeFormData.StopTiming(); }
  void RecoverSurvivalTimer();
  void SurvivalTimeFinish();

  // Taps. The cooldown counts from the refill, but its timer starts only with the last tap.

  RecordEvent ClickOutputRechargeOverEvent;
  TimeFormData clickOutputTimeForm;
  int clickOutputMaxMount = 0;
  int clickOutputCurrentMount = 0;  ///< Taps left.

  bool ClickOutputCanRecharge() const { return CanClick() && clickOutputdata->cooldown; }
  bool ClickOutputCanDestroy() const { return CanClick() && clickOutputdata->isDestroy; }
  /// Whether a tap asks for confirmation.
  bool ShowTip() const;
  float ClickOutputCooldownRemainTime() const;
  void SetClickOutputCooldownRemainTime(float seconds);
  std::int64_t ClickOutputCooldownTimeStamp() const;
  void SetClickOutputCooldownTimeStamp(std::int64_t ms);
  void ClickOutputInit();
  void StartClickOutputTurnOnTheTimer();
  void RestartClickEvent();
  void RecoverClickOutputimer();
  void StopClickOutTimer() { clickOutputTimeForm.StopTiming(); }
  void ClearClickOutputTime();
  void ClickOutputTimeOver();

  // Collection by creatures.

  int remainCollectionCount = 0;
  std::int64_t collectionChargeTimeStamp = 0;  ///< In seconds; 0 while not recharging.
  int collectChargeTimer = 0;
  int collectTimer = 0;           ///< A creature's, while it collects.
  int carryCollectionOutput = 0;  ///< The object that a creature carries.
  bool inBiologicalNest = false;

  /// Negative once the recharge is overdue.
  float CollectionChargeRemainTime() const;
  /// Acts only where the recharge counts online time.
  void SetCollectionChargeRemainTime(float seconds);
  void StartCollectableGameData();
  /// A creature has collected once.
  void ModifyRemainCollectionCount();
  void FreezeCollectableGameData();
  void CollectionChargeTimerEndHandler();
  void RequestServer_UpdateObjectInfo() const;

  // Feeding.

  int feedProgress = 0;
  int feedMaxProgress = 0;

  bool CanGoOnFeed() const { return feedProgress < feedMaxProgress; }

  // Production: an object that was dragged onto this one is being turned into output.

  Event<Ref<const DevourTableData>, Ref<MapObjectGameData>> ProduceTimerOverEvent;
  Ref<const DevourTableData> produceTableData;
  int produceID = 0;  ///< The swallowed object; `kNoProduction` for an idle producer.
  float produceDerMaxTime = 0;
  std::int64_t produceRemainTimeStamp = 0;  ///< The end, in seconds.
  int produceTimer = 0;

  bool IsInPproduction() const;
  bool CanBeProduced(int id) const;
  /// Rounded up; -1 while nothing is produced.
  float ProduceRemainTime();
  void SetProduceRemainTime(float seconds);
  void ProduceTimeInit(Ref<const DevourTableData> rule);
  void StartProduceTurnOnTheTimer();
  void StopProduceTimer();
  void RecoverProduceTimer();
  void ProduceTimeClear();
  void ProduceTimeFinish();

  // Fixed output: a stock that builds up on a timer.

  /// With the number of periods still to come, which is 0 at the end.
  Event<Ref<MapObjectGameData>, int> FixedOutPutTimerOverEvent;
  TimeFormData fixedOutPutTimeForm;
  int fixedOutPutOnlyId = 0;  ///< Under which the server keeps the output on the defence map.
  int fixedOutPutAmount = 0;  ///< Waiting to be collected.

  bool CanGainFixedOutPut() const;
  int BaseCampFixedOutPutAmount() const { return fixedOutPutAmount; }
  int DefensiveFixedOutPutAmount() const { return fixedOutPutAmount; }
  /// From 0 to 1.
  float FixedOutPutProgress() const;
  float FixedOutPutRemainTime() const;
  void SetFixedOutPutRemainTime(float seconds);
  std::int64_t FixedOutPutTimeStamp() const;
  void SetFixedOutPutTimeStamp(std::int64_t ms);
  void FixedOutPutInit();
  void StartFixedOutPutTurnOnTheTimer();
  void StopFixedOutPutTimer() { fixedOutPutTimeForm.StopTiming(); }
  void RecoverFixedOutPutTimer();
  void FixedOutPutChargeFinish(int periodsLeft);

  // The holy-water tower's pause between two releases.

  bool CanFreedHolyWater() const;
  void OpenHolyWaterTowerTimer();
  void CloseHolyWaterTowerTimer();

  // The life time of a flying object that is still locked.

  RecordEvent FlyObjectTimerOverEvent;
  int flyObjectTimer = 0;

  /// -1 for other objects.
  float FlyObjectRemainTime() const;
  void FlyObjectInit();
  void StartFlyObjectTurnOnTheTimer();
  void RecoverFlyObjecttimer() { StartFlyObjectTurnOnTheTimer(); }
  void StopFlyObjectTimer();
  void FlyObjectTimeOver();

  // A building's level-up.

  RecordEvent Event_LevelUpBuildingTimerOverEvent;
  int levelUpBuildingLevelId = 0;
  int levelUpBuildingMonsterId = 0;
  int levelUpBuildingMonsterOnlyId = 0;
  std::int64_t levelUpBuildingTimeStamp = 0;  ///< The end, in seconds.
  int levelUpBuildingTimer = 0;

  /// -1 for what cannot level up.
  float LevelUpBuildingRemainTime() const;
  void SetLevelUpBuildingRemainTime(float seconds);
  void StartLevelUpBuildingTurnOnTheTimer();
  void StopLevelUpBuildingTimer();
  void RecoverLevelUpBuildingTimer();
  void LevelUpBuildingFinish();

  // Tracking of the running tap or production timer.

  int updateOnlineTimeTotalTime = 0;
  int updateOnlineTimeTotalTimer = 0;

  void UpdateOnlineTimeInit();
  int GetUpdateOnlineTime() const;

  // Towers, walls, devices and skins.

  int sentryTowerMountMonsterId = 0;
  int sentryTowerMountMonsterOnlyId = 0;
  WallLinkDerEnum wallLinkDerValue = WallLinkDerEnum::Null;
  int conversionDeviceCount = 0;
  int weatherChangeDeviceCount = 0;
  int weatherChangeDeviceMaxCount = 0;

  void RefreshSentryTowerSkeleton(int monsterId) { sentryTowerMountMonsterId = monsterId; }
  void ReplaceSentryTowerSkeleton(int monsterId) { sentryTowerMountMonsterId = monsterId; }
  void RemoveSentryTowerSkeleton() { sentryTowerMountMonsterId = 0; }
  void AddConversionDeviceCount(int amount) { conversionDeviceCount += amount; }
  bool CanUseWeatherChangeDevice() const { return weatherChangeDeviceCount >= weatherChangeDeviceMaxCount; }
  void InitializeWeatherChangeDeviceData();
  /// The object's default skin until one is set; empty when it has no skins.
  Ref<SkinModel_Data> SkinUseData();
  void SetSkinUseData(Ref<SkinModel_Data> skin) { skinUseData_ = std::move(skin); }

  // Saved state. These set counts and end times only; the timers start with `EnableGameData`.

  void LoadBaseCampGameDataFromLocal(const KDSqlit::DataRow& row);
  void LoadBaseCampGameDataFromServer(const data::MapObjectData& record);
  void LoadFightDefGameDataFromServer(const data::DefensiveGridInfo& info);

 private:
  void InitializeTableData();
  // What a new record of each behaviour starts with.
  void InitializeCollectableTableData();
  void InitializeProduceData();
  void InitializeFeedData();
  void InitializeCollectableLocalData(const KDSqlit::DataRow& row);
  void InitializeCollectableServerData(const data::MapObjectData& record);
  /// Calls the method, unless the record is gone by then.
  TimerCallback Callback(void (MapObjectGameData::*method)());
  /// Closes `timer`, and starts it again with that callback.
  void RestartTimer(int& timer, float seconds, void (MapObjectGameData::*method)());
  static bool IsRunning(int timer);
  void ChargeCollectionsFor(int seconds);
  /// With a period of 0 only the end is reported.
  void ChargeFixedOutPut(int periodSeconds);

  float produceRemainTime_ = 0;  ///< This and the next two hold the time left while no timer runs.
  float flyObjectRemainTime_ = 0;
  float levelUpBuildingRemainTime_ = 0;
  int holyWaterTowerTimer_ = 0;
  Ref<SkinModel_Data> skinUseData_;
};
