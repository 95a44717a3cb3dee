#include "base/pending.h"
#include "game/map/view/map_object.h"

PENDING void MapObject::AssignmentData(Ref<MapObjectGameData> data) { data_ = std::move(data); }
PENDING Vec3 MapObject::LogicPosition() const { return {}; }
PENDING void MapObject::SetLogicPosition(Vec3 position) {}
PENDING Point MapObject::LogicPoint() const { return {}; }
PENDING std::string MapObject::MapObjectName() const { return {}; }
PENDING bool MapObject::IsCanBeSelected() const { return {}; }
PENDING bool MapObject::IsUnLocked() const { return {}; }
PENDING bool MapObject::IsPurified() const { return {}; }
PENDING bool MapObject::CanOperation() const { return {}; }
PENDING bool MapObject::CanEatForVuzi() const { return {}; }
PENDING bool MapObject::CanDrag() const { return {}; }
PENDING bool MapObject::IsPurificationEffect() const { return {}; }
PENDING Handle<ObjectTip> MapObject::GetObjectTip() const { return {}; }
PENDING void MapObject::SetObjectTip(Handle<ObjectTip> tip) {}
PENDING void MapObject::EnableMapObject() {}
PENDING void MapObject::EnablePurifedMapObject() {}
PENDING void MapObject::EnableUnpurifiedMapObject() {}
PENDING void MapObject::DisableMapObject() {}
PENDING void MapObject::ClearMapObject() {}
PENDING void MapObject::FreezeMapObject() {}
PENDING void MapObject::UnfreezeMapObject() {}
PENDING void MapObject::UpdateMapObject() {}
PENDING MapObject::Sorting MapObject::GetLayer() const { return {}; }
PENDING MapObject::SortingLists MapObject::GetSortingLayers() const { return {}; }
PENDING void MapObject::SetMapObjectSortingLayer(std::string_view layer, int order) {}
PENDING void MapObject::SetMapObjectSortingLayers(const SortingLists& lists) {}
PENDING void MapObject::SetMapObjectColor(Color color, bool animated, Action onDone) {}
PENDING void MapObject::ResetMeshRenderer() {}
PENDING void MapObject::DisplayAsLock() {}
PENDING void MapObject::DisplayAsLockAndHaveDeadLand(const Ref<const DeadLandTableData>& deadLand) {}
PENDING void MapObject::DisplayAsUnLockAndCured() {}
PENDING void MapObject::DisplayAsUnlockButDead(const Ref<const DeadLandTableData>& deadLand) {}
PENDING void MapObject::ResetMapObjectMPB() {}
PENDING bool MapObject::CanMerge() const { return {}; }
PENDING bool MapObject::CanParticipateMerge() const { return {}; }
PENDING bool MapObject::CheckHasRandDeadGrid() const { return {}; }
PENDING bool MapObject::CanBlockMerge() const { return {}; }
PENDING TrackEntry& MapObject::PlaySeallockUnlockAnimation() { throw std::logic_error("no figure"); }
PENDING void MapObject::ResetSeallockAnimation() {}
PENDING void MapObject::CancelMergeMoveAnimation() {}
PENDING void MapObject::PlayIdleAnimation(bool showIdle2, bool randomStart) {}
PENDING void MapObject::PlayIdleAnimation_Trap(bool showIdle2, bool randomStart) {}
PENDING void MapObject::RefreshFixOutPutSkeletonAnimation(float progress) {}
PENDING void MapObject::PlayCollectAnimation() {}
PENDING void MapObject::PlayMoveAnimation() {}
PENDING void MapObject::PlayAttackAnimation(float speed, bool loop, bool showAttack2) {}
PENDING void MapObject::PlayTrapTriggerAnimation() {}
PENDING void MapObject::EnableMapObjectIdleAnimation() {}
PENDING Vec3 MapObject::AttackBonePos() const { return {}; }
PENDING Vec3 MapObject::BottomBonePos() const { return {}; }
PENDING Vec3 MapObject::EffectBonePos() const { return {}; }
PENDING bool MapObject::HasIkBone() const { return {}; }
PENDING bool MapObject::CanChangeDirection() const { return {}; }
PENDING void MapObject::UpdateDirection(Vec3 target) {}
PENDING void MapObject::UpdateFaceDirection(Vec3 target) {}
PENDING float MapObject::MoveSpeed() const { return {}; }
PENDING void MapObject::MoveToTarget(Vec2 target) {}
PENDING void MapObject::MoveToTarget(Vec2 target, float speed) {}
PENDING void MapObject::PVP_MoveToAttackStatusEnter() {}
PENDING void MapObject::PVP_AttackingStatusEnter(Handle<MapObject> victim) {}
PENDING void MapObject::PVP_AttackingStatusUpdate(Handle<MapObject> victim) {}
PENDING void MapObject::HighFrequencyAttackStatusEnter(Handle<MapObject> victim) {}
PENDING void MapObject::HighFrequencyAttackStatusUpdate(Handle<MapObject> victim) {}
PENDING void MapObject::HighFrequencyAttackStatusQuit() {}
PENDING void MapObject::WarningStatusEnter() {}
PENDING void MapObject::AttackWaitStatusEnter() {}
PENDING void MapObject::BaseCamp_MoveToAttackStatusEnter(Handle<MapObject> victim) {}
PENDING void MapObject::BaseCamp_MoveToAttackStatusUpdate(Handle<MapObject> victim) {}
PENDING void MapObject::BaseCamp_AttackingStatusEnter(Handle<MapObject> victim) {}
PENDING void MapObject::BaseCamp_AttackingStatusUpdate() {}
PENDING void MapObject::BaseCamp_AttackWaitStatusEnter() {}
PENDING void MapObject::BaseCamp_AttackWaitStatusUpdate() {}
PENDING void MapObject::NoviceGuide_MoveToAttackStatusUpdate(Vec3 target) {}
PENDING void MapObject::NoviceGuide_AttackingStatusEnter(Handle<MapObject> victim) {}
PENDING void MapObject::SkillTakeEffect_7() {}
PENDING void MapObject::FinishSkill_7() {}
PENDING void MapObject::PlayBeAttackedAniamtion() {}
PENDING void MapObject::ClearAttackVariable() {}
PENDING void MapObject::ResetIdleTimer() {}
PENDING float MapObject::ViewRadius() const { return {}; }
PENDING bool MapObject::CarryCollectionOutput() const { return {}; }
PENDING bool MapObject::HaveAction() const { return {}; }
PENDING void MapObject::IdleStatusEnter(bool showIdle2, bool randomStart) {}
PENDING void MapObject::MoveToCollectStatusEnter(Vec3 target) {}
PENDING void MapObject::MoveToCollectStatusUpdate(Vec3 target) {}
PENDING void MapObject::CollectingStatusEnter(Vec3 target) {}
PENDING void MapObject::CollectingStatusQuit() {}
PENDING void MapObject::TransportStatusEnter(Vec3 target) {}
PENDING void MapObject::TransportStatusUpdate(Vec3 target) {}
PENDING void MapObject::MoveToPolluteStatusUpdate(Vec3 target) {}
PENDING void MapObject::PolluteStatusEnter(Vec3 target) {}
PENDING void MapObject::MoveToSleepStatusEnter(Vec3 target) {}
PENDING void MapObject::MoveToSleepStatusUpdate(Vec3 target) {}
PENDING void MapObject::WanderStatusEnter(Vec3 target) {}
PENDING void MapObject::WanderStatusUpdate(Vec3 target) {}
PENDING void MapObject::DragStatusEnter() {}
PENDING void MapObject::SetWander(Vec3 position, float range) {}
PENDING void MapObject::PlayCollectionEffect() {}
PENDING void MapObject::RecycleCollectionEffect() {}
PENDING void MapObject::ClearCollectVariable() {}
PENDING void MapObject::ClearSleepVariable() {}
PENDING void MapObject::ClearPolluteVariable() {}
PENDING bool MapObject::ExistProgressbar() const { return {}; }
PENDING void MapObject::UnfreezeDerivative() {}
PENDING void MapObject::OpenDerivativeBar(const TimeFormData& timer, float timingBase) {}
PENDING void MapObject::CloseDerivativeProgressBar() {}
PENDING Handle<WeatherEffect> MapObject::GetWeatherEffect() { return {}; }
PENDING void MapObject::InitFeedProgressBar() {}
PENDING Handle<SpriteSlider> MapObject::FeedProgressBar() { return {}; }
PENDING void MapObject::ShowFeedProgressBarProgressbar(int feedProgress, int max) {}
PENDING void MapObject::HideFeedProgressBarProgressbar() {}
PENDING void MapObject::UpdateFeedProgressBar() {}
PENDING void MapObject::UnfreezeSpecialBall() {}
PENDING void MapObject::OpenSpecialBallBar(const TimeFormData& timer) {}
PENDING void MapObject::CloseSpecialBallProgressBar() {}
PENDING bool MapObject::ExistSurvivalProgressbar() const { return {}; }
PENDING void MapObject::UnfreezeSurvival() {}
PENDING void MapObject::OpenSurvivalBar(const TimeFormData& timer, float timingBase) {}
PENDING void MapObject::RefreshSurvivalBar() {}
PENDING void MapObject::CloseSurvivalProgressBar() {}
PENDING void MapObject::InitConversionDeviceBar() {}
PENDING void MapObject::OpenConversionDeviceBar(int taskCount) {}
PENDING void MapObject::CloseConversionDeviceProgressbar() {}
PENDING void MapObject::InitWeatherChangeDevice() {}
PENDING void MapObject::ShowWeatherChangeDeviceProgressbar(int taskCount, int maxCount) {}
PENDING void MapObject::UpdateWeatherChangeDevice() {}
PENDING void MapObject::RecycleWeatherChangeDeviceProgressbar() {}
PENDING void MapObject::OpenProduceBar(const TimeFormData& timer, float timingBase) {}
PENDING void MapObject::RefreshProduceBar() {}
PENDING void MapObject::CloseProduceBar() {}
PENDING void MapObject::InitDerivative() {}
PENDING void MapObject::InitSurvival() {}
PENDING void MapObject::PlayDerivativeAnimation(const std::vector<Loan<MapObject>>& buildList, WeatherEnum weather) {}
PENDING void MapObject::PlayDieAnimation(Handle<MapObject> copyMapObject,
                                         const std::vector<Loan<MapObject>>& buildList) {}
PENDING void MapObject::InitProduce() {}
PENDING void MapObject::UnfreezeProduce() {}
PENDING void MapObject::InteractiveAnimationEnter(Handle<MapObject> dragMapObject) {}
PENDING void MapObject::InteractiveAnimationOut() {}
PENDING void MapObject::StartProduceForFollower(Handle<MapObject> food, const TimeFormData& timer) {}
PENDING void MapObject::StartProduceForPot(Handle<MapObject> food, const TimeFormData& timer) {}
PENDING void MapObject::StartProduceForOther(Handle<MapObject> food, const TimeFormData& timer) {}
PENDING void MapObject::StartProduceOutputForFollower(const OutputReturnData& output) {}
PENDING void MapObject::StartProduceOutputForPot(const OutputReturnData& output) {}
PENDING void MapObject::StartProduceOutputForOther(const OutputReturnData& output) {}
PENDING void MapObject::ReviseForFollower() {}
PENDING void MapObject::StartProduceEventForFollower() {}
PENDING void MapObject::StartProduceOutputEventResponseForFollower() {}
PENDING void MapObject::InitFixedOutPut() {}
PENDING Handle<OutputReceiveItem> MapObject::GetOutputReceiveItem() { return {}; }
PENDING void MapObject::RefreshFixedOutPut() {}
PENDING void MapObject::CloseFixedOutPut() {}
PENDING void MapObject::FixOutPutPlayIdleAnimation() {}
PENDING void MapObject::ShowBeAttackedFire() {}
PENDING void MapObject::HideBeAttackedFire() {}
PENDING void MapObject::ShowBeLevelUp(int level) {}
PENDING void MapObject::HideBeLevelUp() {}
PENDING Handle<MiracleLevelUp> MapObject::GetMiracleLevelUp() { return {}; }
PENDING void MapObject::AddGrassLandOutLine() {}
PENDING void MapObject::RefreshGrassLandOutLine() {}
PENDING void MapObject::RemoveGrassLandOutLine() {}
PENDING void MapObject::RefreshSentryTowerSkeleton(int monsterId) {}
PENDING void MapObject::RefreshSentryTowerSkeleton() {}
PENDING void MapObject::ReplaceSentryTowerSkeleton(int replaceId) {}
PENDING void MapObject::RemoveSentryTowerSkeleton() {}
PENDING void MapObject::InitWall() {}
PENDING void MapObject::SetWallPerformance() {}
PENDING void MapObject::HideAllAround() {}
PENDING void MapObject::SetLinkWallObject(const Ref<MapGrid>& start, const Ref<MapGrid>& end, float alpha) {}
PENDING void MapObject::SetLinkWallObjectForUI() {}
PENDING bool MapObject::IsBelongWall(Handle<MapObject> wall) const { return {}; }
PENDING void MapObject::ShowMapObjectSkin() {}
PENDING void MapObject::InitSpecialBall() {}
PENDING void MapObject::TrophyBallInit() {}
PENDING void MapObject::TakeTurnsShowTrophyBallIcon() {}
PENDING Ref<Sprite> MapObject::GetCurrentShowTrophyBallIcon() { return {}; }
PENDING void MapObject::ClearTrophyBallIconShowTimer() {}
PENDING void MapObject::StartClickOutObjectDisplay() {}
PENDING void MapObject::ShowTreasureChest() {}
PENDING void MapObject::ShowInitLockEffect() {}
PENDING void MapObject::InitBomb() {}
PENDING void MapObject::InitHoleWaterCannon() {}
PENDING void MapObject::StartExplosionForBomb(Action onBombOver) {}
PENDING void MapObject::StartExplosionForHoleWaterCannon(Action onHoleWaterCannonOver) {}
PENDING void MapObject::InitializeFlyObject() {}
PENDING void MapObject::UpdateFlyObjectDer() {}
PENDING void MapObject::PurificationPowerMoveTo(const Ref<MapGrid>& mapGrid, int powerValue,
                                                PurificationFinishCallback onFinish) {}
PENDING void MapObject::PlayCurveFlyToTarget(Vec3 target, float duration, Action onDone) {}
PENDING Handle<TaskTip> MapObject::GetTaskTip() { return {}; }
PENDING void MapObject::RefreshTaskTip() {}
PENDING void MapObject::RecycleTaskTip() {}
PENDING void MapObject::ShowTaskNpc() {}
PENDING void MapObject::TaskNPCAppear() {}
PENDING void MapObject::TaskNPCDisAppear() {}
PENDING void MapObject::InitOpenMissionBoard() {}
PENDING void MapObject::RefreshOpenMissionBoard(Ref<Sprite> sprite, std::string_view progress) {}
PENDING void MapObject::InitGuild() {}
PENDING void MapObject::SetGuildIconLayer() {}
PENDING void MapObject::InitMappingForDefence() {}
PENDING Handle<SpriteLabel> MapObject::GetSpriteLabel() { return {}; }
PENDING void MapObject::RecycleSpriteLabel() {}
PENDING void MapObject::InitVuziStateMachine() {}
PENDING void MapObject::VuziShow() {}
PENDING void MapObject::VuziMoveToTarget(Vec3 target) {}
PENDING void MapObject::VuziMoveToTarget_Quicken(Vec3 target) {}
PENDING void MapObject::VuziHouseLayerSet() {}
PENDING void MapObject::VuziHouseLayerReset() {}
PENDING void MapObject::VuziRaycastDisable() {}
PENDING void MapObject::VuziRaycastEnable() {}
PENDING void MapObject::BindFields(Attributes& attributes) {}
PENDING void MapObject::OnAwake() {}
