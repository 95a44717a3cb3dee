// The shown form of a map object: the component at the root of every entity and terrain template.
// One class serves all kinds; its data's flags say which parts are in use. Each section names its source file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/point.h"
#include "base/ref.h"
#include "battle/status_name.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "game/companion/vuzi_direction_type.h"

class AudioSource;
class BeAttackedFire;
class BeLevelUp;
class CentralizedHarvestOutline;
class CollectionOutput;
class Collider2D;
class HpBar;
class IState;
class LogicMapObject;
class MapGrid;
class MapObjectGameData;
class MessageDialogueWindowInMap;
class MiracleLevelUp;
class ObjectTip;
class OutputReceiveItem;
class ProductionBar;
class ProgressBar;
class Renderer;
class SentryTowerMountObject;
class SkeletonAnimation;
class SpriteLabel;
class SpriteRenderer;
class SpriteSlider;
class StateMachine;
class SurvivalProgressbar;
class TaskTip;
class TowerOutLine;
class TrackEntry;
class VuziEntityInfoComponent;
class WeatherChangeDeviceProgressbar;
class WeatherEffect;
class WorldLabel;
enum class WeatherEnum;
struct DeadLandTableData;
struct OutputReturnData;
struct SkeletonEvent;
struct Sprite;
struct TimeFormData;
struct VuziEatData;

/// A layout gives it, all optional and found by these names unless an attribute names another node: the body, as
/// `spriteRenderer` or `skeletonAnimation`, and the anchors `topTransform`, `topInTransform`, `bottomTransform`,
/// `bottomInTransform` and `shadowTransform`.
class MapObject : public Component {
 public:
  static constexpr char SkeletonAnimation_Idle[] = "idle";
  static constexpr char SkeletonAnimation_Idle2[] = "idle2";
  static constexpr char SkeletonAnimation_Idle3[] = "idle3";
  static constexpr char SkeletonAnimation_Idle4[] = "idle4";
  static constexpr char SkeletonAnimation_Idle5[] = "idle5";
  static constexpr char SkeletonAnimation_Attack[] = "attack";
  static constexpr char SkeletonAnimation_Attack2[] = "attack2";
  static constexpr char SkeletonAnimation_Trigger[] = "trigger";
  static constexpr char SkeletonAnimation_Collect[] = "collect";
  static constexpr char SkeletonAnimation_Move[] = "move";
  static constexpr char SkeletonAnimation_Derivative[] = "derived";
  static constexpr char SkeletonAnimation_Derivative_Night[] = "derived_nightday";
  static constexpr char SkeletonAnimation_Derivative_RainyDay[] = "derived_rainyday";
  static constexpr char SkeletonAnimation_Derivative_Windy[] = "derived_windy";
  static constexpr char SkeletonAnimation_Die[] = "die";
  static constexpr char BombIdleName[] = "idle";
  static constexpr char BombSingleName[] = "single";
  static constexpr char BombMissleUpName[] = "up";
  static constexpr char HoleWaterCannonIdleName[] = "idle";
  static constexpr char HoleWaterCannonSingleName[] = "attack";
  static constexpr char SkeletonAnimation_Eat[] = "eat";
  static constexpr char SkeletonAnimation_NoEat[] = "noeat";
  static constexpr char SkeletonAnimation_Output[] = "output";
  static constexpr char SkeletonAnimation_Processing[] = "processing";

  struct Sorting {
    std::string layer;
    int order = 0;
  };
  struct SortingLists {
    std::vector<std::string> layers;
    std::vector<int> orders;
    std::vector<std::string> names;  ///< Of the renderers' nodes; empty for a skeleton.
  };
  using PurificationFinishCallback = std::function<void(Handle<MapObject> particle, int power)>;

  // Data, place and life cycle (map_object.cpp)

  /// Empty while the object is pooled.
  const Ref<MapObjectGameData>& Data() const { return data_; }
  void AssignmentData(Ref<MapObjectGameData> data);
  /// The anchor cell.
  Point StaticPos() const { return staticPos_; }
  void SetStaticPos(Point point) { staticPos_ = point; }
  /// The covered cells; none for an object that is detached from the grid.
  std::vector<Ref<MapGrid>>& StaticMapGridList() { return staticMapGridList_; }
  const std::vector<Ref<MapGrid>>& StaticMapGridList() const { return staticMapGridList_; }
  bool IsCopyMapObject() const { return isCopy_; }
  void SetIsCopyMapObject(bool isCopy) { isCopy_ = isCopy; }

  /// The drawn body, which is what gets scaled, mirrored and hidden. Empty for terrain that has none.
  Handle<Node> EntityTransform() const { return entityTransform_; }
  /// The skeleton's renderer, if there is one.
  Handle<SkeletonAnimation> MeshRender() const { return meshRender_; }
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  /// The centre of the footprint, or the world position of an object off the grid.
  Vec3 LogicPosition() const;
  void SetLogicPosition(Vec3 position);
  Point LogicPoint() const;
  std::string MapObjectName() const;

  bool IsCanBeSelected() const;
  bool IsUnLocked() const;
  bool IsPurified() const;
  /// Whether the player may tap or drag it now.
  bool CanOperation() const;
  bool CanEatForVuzi() const;
  bool CanDrag() const;
  bool IsPurificationEffect() const;

  Handle<ObjectTip> GetObjectTip() const;
  void SetObjectTip(Handle<ObjectTip> tip);
  bool ShowObjectTip() const { return static_cast<bool>(objectTip_); }
  /// The battle unit that drives the object in a fight.
  const Ref<LogicMapObject>& GetLogicMapObject() const { return logicMapObject_; }
  void BindLogicMapObject(Ref<LogicMapObject> unit) { logicMapObject_ = std::move(unit); }
  void ReleaseLogicMapObject() { logicMapObject_ = nullptr; }

  void EnableMapObject();
  void EnablePurifedMapObject();
  void EnableUnpurifiedMapObject();
  /// Its map is disconnected, but kept.
  void DisableMapObject();
  /// It has gone back to its pool.
  void ClearMapObject();
  /// Around drags, merges, locks and changes of weather.
  void FreezeMapObject();
  void UnfreezeMapObject();
  /// Every frame, before the update of its status.
  void UpdateMapObject();
  void UpdateFlyObjectMove();
  void PurificationPowerUpdate();
  void UpdateTaskTip();

  // Sorting and colours (map_object_sorting.cpp)

  /// Of the body; the layer "UIObject" without one.
  Sorting GetLayer() const;
  Sorting GetSortingLayer() const { return GetLayer(); }
  SortingLists GetSortingLayers() const;
  void SetMapObjectSortingLayer(std::string_view layer, int order);
  void SetMapObjectSortingLayers(const SortingLists& lists);
  void SetMapObjectColor(Color color, bool animated = false, Action onDone = {});
  void ResetMeshRenderer();

  // The look by cell state, and who may merge (map_object_cell_state.cpp)

  void DisplayAsLock();
  void DisplayAsLockAndHaveDeadLand(const Ref<const DeadLandTableData>& deadLand);
  void DisplayAsUnLockAndCured();
  void DisplayAsUnlockButDead(const Ref<const DeadLandTableData>& deadLand);
  /// Undoes every tint that the four displays gave it.
  void ResetMapObjectMPB();
  bool CanMerge() const;
  bool CanParticipateMerge() const;
  bool CheckHasRandDeadGrid() const;
  bool CanBlockMerge() const;
  TrackEntry& PlaySeallockUnlockAnimation();
  void ResetSeallockAnimation();
  void CancelMergeMoveAnimation();

  // Animations, facing and walking (map_object_animation.cpp)

  void PlayIdleAnimation(bool showIdle2 = false, bool randomStart = false);
  void PlayIdleAnimation_Trap(bool showIdle2, bool randomStart);
  void RefreshFixOutPutSkeletonAnimation(float progress);
  void PlayCollectAnimation();
  void PlayMoveAnimation();
  void PlayAttackAnimation(float speed, bool loop, bool showAttack2);
  void PlayTrapTriggerAnimation();
  void EnableMapObjectIdleAnimation();
  /// In the world; the body's position where the figure lacks the bone.
  Vec3 AttackBonePos() const;
  Vec3 BottomBonePos() const;
  Vec3 EffectBonePos() const;
  /// Whether it aims a barrel at the bone "ik", and where that bone rests in the skeleton's space.
  bool HasIkBone() const;
  Vec3 IkBoneInitPos() const { return ikBoneInitPos_; }
  bool CanChangeDirection() const;
  /// Mirrors the body of a creature or an enemy.
  void UpdateDirection(Vec3 target);
  /// Mirrors the whole object.
  void UpdateFaceDirection(Vec3 target);
  float MoveSpeed() const;
  void MoveToTarget(Vec2 target);
  void MoveToTarget(Vec2 target, float speed);

  // What attacks show (map_object_attack.cpp). A battle's victim may be empty.

  void PVP_MoveToAttackStatusEnter();
  void PVP_AttackingStatusEnter(Handle<MapObject> victim);
  void PVP_AttackingStatusUpdate(Handle<MapObject> victim);
  void HighFrequencyAttackStatusEnter(Handle<MapObject> victim);
  void HighFrequencyAttackStatusUpdate(Handle<MapObject> victim);
  void HighFrequencyAttackStatusQuit();
  void WarningStatusEnter();
  void AttackWaitStatusEnter();
  void BaseCamp_MoveToAttackStatusEnter(Handle<MapObject> victim);
  void BaseCamp_MoveToAttackStatusUpdate(Handle<MapObject> victim);
  void BaseCamp_AttackingStatusEnter(Handle<MapObject> victim);
  void BaseCamp_AttackingStatusUpdate();
  void BaseCamp_AttackWaitStatusEnter();
  void BaseCamp_AttackWaitStatusUpdate();
  void NoviceGuide_MoveToAttackStatusUpdate(Vec3 target);
  void NoviceGuide_AttackingStatusEnter(Handle<MapObject> victim);
  /// The freeze of a battle's skill 7.
  void SkillTakeEffect_7();
  void FinishSkill_7();
  void PlayBeAttackedAniamtion();
  void ClearAttackVariable();

  // What the other statuses show (map_object_status.cpp)

  float IdleTimer() const { return idleTimer_; }
  void SetIdleTimer(float seconds) { idleTimer_ = seconds; }
  /// The idle seconds after which a creature makes its next move.
  float IdleMoment() const { return idleMoment_; }
  void ResetIdleTimer();
  float ViewRadius() const;
  bool CarryCollectionOutput() const;
  bool HaveAction() const;
  void IdleStatusEnter(bool showIdle2 = false, bool randomStart = false);
  void MoveToCollectStatusEnter(Vec3 target);
  void MoveToCollectStatusUpdate(Vec3 target);
  void CollectingStatusEnter(Vec3 target);
  void CollectingStatusQuit();
  void TransportStatusEnter(Vec3 target);
  void TransportStatusUpdate(Vec3 target);
  void MoveToPolluteStatusUpdate(Vec3 target);
  void PolluteStatusEnter(Vec3 target);
  void MoveToSleepStatusEnter(Vec3 target);
  void MoveToSleepStatusUpdate(Vec3 target);
  void WanderStatusEnter(Vec3 target);
  void WanderStatusUpdate(Vec3 target);
  void DragStatusEnter();
  void SetWander(Vec3 position, float range);
  void PlayCollectionEffect();
  void RecycleCollectionEffect();
  void ClearCollectVariable();
  void ClearSleepVariable();
  void ClearPolluteVariable();

  // Bars (map_object_bars.cpp)

  bool ExistProgressbar() const;
  void UnfreezeDerivative();
  void OpenDerivativeBar(const TimeFormData& timer, float timingBase);
  void CloseDerivativeProgressBar();
  /// The weather marker over a spawner; taken on first use, like every `Get...` of a widget.
  Handle<WeatherEffect> GetWeatherEffect();
  void InitFeedProgressBar();
  Handle<SpriteSlider> FeedProgressBar();
  void ShowFeedProgressBarProgressbar(int feedProgress, int max);
  void HideFeedProgressBarProgressbar();
  void UpdateFeedProgressBar();
  void UnfreezeSpecialBall();
  void OpenSpecialBallBar(const TimeFormData& timer);
  void CloseSpecialBallProgressBar();
  bool ExistSurvivalProgressbar() const;
  void UnfreezeSurvival();
  void OpenSurvivalBar(const TimeFormData& timer, float timingBase);
  void RefreshSurvivalBar();
  void CloseSurvivalProgressBar();
  void InitConversionDeviceBar();
  void OpenConversionDeviceBar(int taskCount);
  void CloseConversionDeviceProgressbar();
  void InitWeatherChangeDevice();
  void ShowWeatherChangeDeviceProgressbar(int taskCount, int maxCount);
  void UpdateWeatherChangeDevice();
  void RecycleWeatherChangeDeviceProgressbar();
  void OpenProduceBar(const TimeFormData& timer, float timingBase);
  void RefreshProduceBar();
  void CloseProduceBar();
  bool ShowDerivativeBar() const { return static_cast<bool>(spriteSlider); }
  bool ShowFeedProgressBar() const { return static_cast<bool>(feedSpriteSlider); }
  bool ShowSpecialBallBar() const { return static_cast<bool>(specialBallSpriteSlider); }
  bool ShowSurvivalBar() const { return static_cast<bool>(survivalProgressbar); }
  bool ShowConversionDeviceBar() const { return static_cast<bool>(conversionDeviceSpriteSlider); }
  bool ShowWeatherChangeDeviceProgress() const { return static_cast<bool>(weatherChangeDeviceProgressbar); }

  // Spawning and dying (map_object_spawning.cpp)

  void InitDerivative();
  void InitSurvival();
  /// Hides the new objects until the moment of the animation at which they appear.
  void PlayDerivativeAnimation(const std::vector<Loan<MapObject>>& buildList, WeatherEnum weather);
  void PlayDieAnimation(Handle<MapObject> copyMapObject, const std::vector<Loan<MapObject>>& buildList);

  // Producers (map_object_production.cpp)

  void InitProduce();
  void UnfreezeProduce();
  void InteractiveAnimationEnter(Handle<MapObject> dragMapObject);
  void InteractiveAnimationOut();
  void StartProduceForFollower(Handle<MapObject> food, const TimeFormData& timer);
  void StartProduceForPot(Handle<MapObject> food, const TimeFormData& timer);
  void StartProduceForOther(Handle<MapObject> food, const TimeFormData& timer);
  void StartProduceOutputForFollower(const OutputReturnData& output);
  void StartProduceOutputForPot(const OutputReturnData& output);
  void StartProduceOutputForOther(const OutputReturnData& output);
  void ReviseForFollower();
  /// The swallow and the spit-out, which run as "eat" and "output" end.
  void StartProduceEventForFollower();
  void StartProduceOutputEventResponseForFollower();

  // Defence buildings (map_object_buildings.cpp)

  void InitFixedOutPut();
  Handle<OutputReceiveItem> GetOutputReceiveItem();
  void RefreshFixedOutPut();
  void CloseFixedOutPut();
  void FixOutPutPlayIdleAnimation();
  void ShowBeAttackedFire();
  /// At the end of the fire: the building stands again.
  void BeAttackedCallBackHandler();
  void HideBeAttackedFire();
  void ShowBeLevelUp(int level);
  void BeLevelUpCallBackHandler();
  void HideBeLevelUp();
  Handle<MiracleLevelUp> GetMiracleLevelUp();
  void AddGrassLandOutLine();
  void RefreshGrassLandOutLine();
  void RemoveGrassLandOutLine();
  void RefreshSentryTowerSkeleton(int monsterId);
  void RefreshSentryTowerSkeleton();
  void ReplaceSentryTowerSkeleton(int replaceId);
  void RemoveSentryTowerSkeleton();

  // Walls (map_object_walls.cpp)

  void InitWall();
  void SetWallPerformance();
  void HideAllAround();
  void SetLinkWallObject(const Ref<MapGrid>& start, const Ref<MapGrid>& end, float alpha);
  /// A link that is only previewed.
  void SetLinkWallObjectForUI();
  bool IsBelongWall(Handle<MapObject> wall) const;
  void ClearLinkWallObject() { linkMapObject.clear(); }

  // Bubbles, nests, chests and explosives (map_object_kinds.cpp)

  void ShowMapObjectSkin();
  void InitSpecialBall();
  void TrophyBallInit();
  void TakeTurnsShowTrophyBallIcon();
  Ref<Sprite> GetCurrentShowTrophyBallIcon();
  void ClearTrophyBallIconShowTimer();
  void StartClickOutObjectDisplay();
  void ShowTreasureChest();
  void ShowInitLockEffect();
  void InitBomb();
  void InitHoleWaterCannon();
  void InitTrap();
  /// These call back when the blast should take effect.
  void StartExplosionForBomb(Action Event_BombOver);
  void StartExplosionForHoleWaterCannon(Action Event_HoleWaterCannonOver);

  // Flights (map_object_flight.cpp)

  void InitializeFlyObject();
  void UpdateFlyObjectDer();
  void PurificationPowerMoveTo(const Ref<MapGrid>& mapGrid, int powerValue, PurificationFinishCallback onFinish);
  void PlayCurveFlyToTarget(Vec3 target, float duration, Action onDone);

  // Task tips and labels (map_object_labels.cpp)

  Handle<TaskTip> GetTaskTip();
  bool ShowTaskTip() const { return static_cast<bool>(taskTip); }
  void RefreshTaskTip();
  void RecycleTaskTip();
  void ShowTaskNpc();
  void TaskNPCAppear();
  void TaskNPCDisAppear();
  void InitOpenMissionBoard();
  void RefreshOpenMissionBoard(Ref<Sprite> sprite, std::string_view progress);
  /// Shows the icon of the player's guild, or none.
  void InitGuild();
  void Refresh() { InitGuild(); }
  void SetGuildIconLayer();
  /// Shows the upgrade arrow of a defence building that is behind.
  void InitMappingForDefence();
  Handle<SpriteLabel> GetSpriteLabel();
  void RecycleSpriteLabel();

  // The companion and its house (map_object_companion.cpp)

  void InitVuziStateMachine();
  void VuziShow();
  void VuziMoveToTarget(Vec3 target);
  void VuziMoveToTarget_Quicken(Vec3 target);
  void VuziHouseLayerSet();
  void VuziHouseLayerReset();
  void VuziRaycastDisable();
  void VuziRaycastEnable();
  void ClearVuzi() { isVisitOtherInGridRest = false; }

  void BindFields(Attributes& attributes) override;

  Event<Handle<MapObject>, const SkeletonEvent&> Event_OnSkeletonEventTrigger;
  Event<Handle<MapObject>> Event_OnReceiveButtonClick;
  Event<> Event_MapObjectBeMove;
  Event<> Event_MapObjectBeDelete;

  // From the template.
  Handle<SpriteRenderer> spriteRenderer;
  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<Node> shadowTransform;
  Handle<Node> topInTransform;
  Handle<Node> bottomInTransform;
  Handle<Node> topTransform;
  Handle<Node> bottomTransform;
  Handle<SpriteRenderer> specialOfferIcon;  ///< Of the special-offer ball.
  Handle<Collider2D> entityCollider;
  std::vector<Handle<Renderer>> rendererList;
  Vec3 entityLocalPosition{0};  ///< Where the body rests.
  std::string PoolKey;          ///< The template's name, for an object that is pooled by name.

  // Kept by the status machines.
  StatusName CurrentStatus = StatusName::Idle;
  StatusName LastStatus = StatusName::Idle;
  bool playerOperateMonster_DoublicClick = false;
  bool playerOperateMonster_Drag = false;
  Tween mergeAnimation;
  Tween enterHomeAniamtion;
  Tween quitHomeAnimation;
  Vec3 wanderInitPostion{0};
  float wanderRange = 0;

  int attackedNumber = 0;  ///< Hits dealt in the current attack.
  float attackTimer = 0;
  float waitTimer = 0;
  bool showLock = true;  ///< The battle's lock-on marker may still be shown.
  bool skillContinues_7 = false;
  bool haveIdle = false;
  bool haveIdle2 = false;
  bool haveAttack2 = false;
  Tween frozenTween;
  Tween beAttackedTween;

  int readyCollectCount = 0;  ///< Creatures on their way to collect from it.
  int collectingCount = 0;

  // Widgets and effects on loan.
  Loan<HpBar> hpBar;
  Loan<ProgressBar> collectBar;
  Loan<ProgressBar> polluteBar;
  Loan<CollectionOutput> collectionOutput;
  Loan<CentralizedHarvestOutline> centralizedOutline;
  Loan<Node> collectEffect;
  Loan<Node> limitedTimePaidWaitOpen;
  Loan<SpriteSlider> spriteSlider;
  Loan<SpriteSlider> feedSpriteSlider;
  Loan<SpriteSlider> specialBallSpriteSlider;
  Loan<SpriteSlider> conversionDeviceSpriteSlider;
  Loan<SurvivalProgressbar> survivalProgressbar;
  Loan<WeatherChangeDeviceProgressbar> weatherChangeDeviceProgressbar;
  Loan<ProductionBar> produceBar;
  Loan<WeatherEffect> weatherEffect;
  Loan<OutputReceiveItem> outputReceiveItem;
  Loan<TowerOutLine> outline;
  Loan<BeAttackedFire> beAttackedFire;
  Loan<BeLevelUp> beLevelUp;
  Loan<MiracleLevelUp> miracleLevelUp;
  Loan<SentryTowerMountObject> sentryTowerMountObject;
  Loan<TaskTip> taskTip;
  Loan<SpriteLabel> guildSpriteLabel;
  Loan<SpriteLabel> spriteLabel;

  bool extinguishing = false;  ///< The burning show covers it.
  bool upgrading = false;
  std::vector<Ref<MapGrid>> linkMapObject;  ///< The wall cells that a link piece joins.

  bool CanFlyObject = false;
  Vec3 flyObjectDer{0};
  float flySpeed = 1;
  Ref<MapGrid> purifyTargetGrid;
  int purificationIndex = 0;
  int purificationPowerValue = 0;

  Ref<VuziEatData> vuziEatData;
  Ref<StateMachine> stateMachine;
  Handle<VuziEntityInfoComponent> vuziInfoComponent;
  Handle<MessageDialogueWindowInMap> vuziMessageDialogue;
  VuziDirectionType directionType = VuziDirectionType::RightDown;
  bool isVisitOtherInGridRest = false;
  bool isBaseCampInGridRest = false;
  float vuziMoveSpeed = 3.5f;

 protected:
  void OnAwake() override;

 private:
  /// Takes what belongs to the template and outlasts every reuse. Runs once.
  void ReadTemplate();
  void GetEntityTransformAttribute();
  /// Its renderers and its collider.
  void MorphologicalChangesInit();
  void GetSkeletonAttribute();
  /// Tells the listeners of the figure's events.
  void SkeletonAnimationEventHandle(const SkeletonEvent& event);
  /// Its size, from its sprite or from its skeleton, which wins.
  void CalculateMapObjectRect();
  void ReturnWidgets();
  void ReturnBuildingWidgets();
  void ReturnOutputReceiveItem();
  void CoverBody();
  void UncoverBody();
  void ReleaseProduction();
  void GetAnimationData();
  /// Of the spawn animation of that weather: whether it exists, and the time of its event.
  std::pair<bool&, float&> DerivativeAnimationOf(WeatherEnum weather);
  void GetDieAnimationData();
  void InitAnimalNest();
  void ShowUpgradeArrow();
  void UpdateClickedEntityScale();
  void PlayCurveFlyToTargetUpdate();
  void EventBetweenSwitchStateHandler(IState* from, IState* to);

  Ref<MapObjectGameData> data_;
  Ref<LogicMapObject> logicMapObject_;
  Point staticPos_;
  std::vector<Ref<MapGrid>> staticMapGridList_;
  bool isCopy_ = false;
  bool templateRead_ = false;
  Handle<Node> entityTransform_;
  Handle<SkeletonAnimation> meshRender_;
  Vec2 size_{0};
  Vec3 ikBoneInitPos_{0};
  Loan<ObjectTip> objectTip_;

  float idleTimer_ = 0;
  float idleMoment_ = 0;
  float aniamtionScaleBeforeSkill7_ = 1;
  Loan<AudioSource> attackingAudioSource_;
  Loan<AudioSource> collectSound_;

  // Whether the skeleton has each weather's spawn animation, and the seconds into it at which the output appears.
  bool existSunnyDay_ = false;
  float derivativeTimeSunnyDay_ = 0;
  bool existRainyDay_ = false;
  float derivativeTimeRainyDay_ = 0;
  bool existWindy_ = false;
  float derivativeTimeWindy_ = 0;
  bool existNight_ = false;
  float derivativeTimeNight_ = 0;
  float dieTime_ = 0;
  bool hasDeadAnimation_ = false;

  Handle<Node> boneFollowerIn_;
  Handle<Node> boneFollowerOut_;
  Loan<MapObject> willDevourMapObject_;
  std::vector<Loan<MapObject>> willSpitOutMapObject_;

  std::vector<Handle<Node>> animalEggList_;
  std::vector<Handle<SpriteRenderer>> wallAroundSpriteList_;
  int trophyIconIndex_ = 0;
  int trophyIconShowTimer_ = 0;
  bool canPlayTrophyBallAnimaiton_ = false;

  Vec3 flyDirection_{0};
  Vec3 offsetDirection_{0};  ///< The arc's bulge at its widest.
  float flyTimer_ = 0;
  float flyDuration_ = 0;

  Handle<SpriteRenderer> openMissionBoardSprite_;
  Handle<WorldLabel> secretTaskText_;
};
