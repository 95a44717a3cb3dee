/*
 * Carries a map object from its template through its use on the map and back to its pool.
 * ReadTemplate finds body, renderers and size once, and these outlast every use; data, cells,
 * status and widgets belong to a single use, and ClearMapObject lets go of them. Data and covered
 * cells must be set before EnableMapObject, because the cells choose the path and both paths
 * dereference the data. The queries on position, locking and operation read the same data, cells
 * and status.
 */
#include "game/map/view/map_object.h"

#include "base/format.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/hud/task_tip.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"

REGISTER_COMPONENT(MapObject)

namespace {

constexpr int kMergeStep = 90010;
constexpr int kLastStepBeforeRepair = 13009;
/// Template names above this are object ids.
constexpr int kLeastObjectId = 10000;

/// The current step of a tutorial section, or 0 when it is over.
int RunningStep(int sectionId) {
  // A section that is not found also gives 0, which matches no restricted step below.
  const auto section = NoviceGuideSystem::GetSection(sectionId);
  return section && section->state != NoviceGuideState::Completed ? section->currentIndex : 0;
}

bool TutorialAllows(int objectId) {
  if (RunningStep(NoviceGuideSection::SyntheticWorldTreeSeed) == kMergeStep &&
      !NoviceGuideMgr::IsMergeNoviceGuideMapObject(objectId))
    return false;
  // Up to step 13009 this section restricts nothing; from 13010 on, only the object with
  // RepairTowerDefId passes. A finished section counts as 0 and so lets everything through.
  return RunningStep(NoviceGuideSection::RepairTower) <= kLastStepBeforeRepair ||
         objectId == NoviceGuideMgr::RepairTowerDefId();
}

/// The child that is named like the object.
Handle<Node> NamedBody(const Node& root) {
  // A root named "12001" looks for a child "12001". A name that is no number counts as 0 and finds
  // nothing, and neither does 10000 itself.
  return Strings::Parse<int>(root.Name()).value_or(0) > kLeastObjectId ? root.Find(root.Name()) : nullptr;
}

template <class T>
void BindBody(Attributes& attributes, const Node& root, std::string_view name, Handle<T>& body) {
  // The attribute goes first, then a node of that name, then the child with the object's number. A
  // node found by name ends the search even if it carries no T.
  if (attributes.Read(name, body)) return;
  const Handle<Node> named = attributes.FindByName(name);
  if (const Handle<Node> node = named ? named : NamedBody(root)) body = node->GetComponent<T>();
}

}  // namespace

void MapObject::BindFields(Attributes& attributes) {
  const Node& root = GetNode();
  BindBody(attributes, root, "spriteRenderer", spriteRenderer);
  BindBody(attributes, root, "skeletonAnimation", skeletonAnimation);
  for (const auto& [name, anchor] : {std::pair{"shadowTransform", &shadowTransform},
                                     {"topTransform", &topTransform},
                                     {"topInTransform", &topInTransform},
                                     {"bottomTransform", &bottomTransform},
                                     {"bottomInTransform", &bottomInTransform}}) {
    if (!attributes.Read(name, *anchor)) *anchor = attributes.FindByName(name);
  }
}

void MapObject::OnAwake() { ReadTemplate(); }

void MapObject::AssignmentData(Ref<MapObjectGameData> data) {
  data_ = std::move(data);
  ReadTemplate();  // an object of a hidden map gets its data before it wakes
}

void MapObject::ReadTemplate() {
  // Both OnAwake and AssignmentData come here, in either order, and the first call does the work.
  // Later data for the same object therefore leaves body, size and resting position as they were.
  if (std::exchange(templateRead_, true)) return;
  meshRender_ = GetNode().GetComponentInChildren<SkeletonAnimation>(Inactive::Include);
  MorphologicalChangesInit();
  if (const Handle<Node> icon = GetNode().Find("SpecialOfferIcon")) {
    specialOfferIcon = icon->GetComponent<SpriteRenderer>();
  }
  GetEntityTransformAttribute();
  if (skeletonAnimation) GetSkeletonAttribute();
  CalculateMapObjectRect();
}

void MapObject::MorphologicalChangesInit() {
  rendererList = GetNode().GetComponentsInChildren<Renderer>(Inactive::Include);
  entityCollider = GetComponent<Collider2D>();
}

void MapObject::CalculateMapObjectRect() {
  if (spriteRenderer) size_ = spriteRenderer->Size();
  // A skeleton without data leaves the sprite's size in place, or 0 by 0 if there is no sprite.
  if (skeletonAnimation && skeletonAnimation->Data()) size_ = skeletonAnimation->FigureSize();
}

void MapObject::GetEntityTransformAttribute() {
  // The sprite wins over the skeleton here, while for the size the skeleton wins.
  entityTransform_ = spriteRenderer      ? spriteRenderer->GetNode()
                     : skeletonAnimation ? skeletonAnimation->GetNode()
                                         : NamedBody(GetNode());
  // ClearMapObject puts the body back here, so this must be read before anything moves the body.
  if (entityTransform_) entityLocalPosition = entityTransform_->LocalPosition();
}

Vec3 MapObject::LogicPosition() const {
  // Without data or a table record, or while floating, there is no footprint to centre on, and the
  // node's own position counts.
  const bool onGrid = data_ && data_->basicTableData && !data_->IsFloatingObject();
  return onGrid ? MapMgr::GetMapObjectCenterPoint(GetComponent<MapObject>()) : GetNode().Position();
}

// Moves only the node. For an object on the grid, LogicPosition still asks MapMgr for the centre
// instead of returning this value.
void MapObject::SetLogicPosition(Vec3 position) { GetNode().SetPosition(position); }

Point MapObject::LogicPoint() const { return MapMgr::GetPointByWorld(LogicPosition()); }

// Needs data. A floating object has no cell to be named after, so with id 20001 and onlyID 7 it
// becomes "20001_7"; one on the grid joins its anchor cell and its id. Without a table record,
// PoolKey takes the place of the id.
std::string MapObject::MapObjectName() const {
  if (!data_->basicTableData) return Format("{0}_{1}", staticPos_.ToString(), PoolKey);
  if (data_->IsFloatingObject()) return Format("{0}_{1}", data_->Id(), data_->onlyID);
  return Format("{0}_{1}", staticPos_.ToString(), data_->Id());
}

bool MapObject::IsCanBeSelected() const {
  return CurrentStatus != StatusName::Merge && CurrentStatus != StatusName::Lock &&
         CurrentStatus != StatusName::MergeAnimation;
}

bool MapObject::IsUnLocked() const { return !data_ || data_->IsFloatingObject() || IsPurified(); }

bool MapObject::IsPurified() const {
  // One uncured cell out of four is enough to say no. With no cells the answer is yes, so an
  // object detached from the grid counts as purified.
  return std::ranges::all_of(staticMapGridList_,
                             [](const Ref<MapGrid>& cell) { return cell->State() == MapGridState::UnlockAndCured; });
}

// Adds the tutorial's limits to CanEatForVuzi, which already turns down copies, locked objects and
// those in a merge. An object without data skips the tutorial check.
bool MapObject::CanOperation() const { return CanEatForVuzi() && (!data_ || TutorialAllows(data_->Id())); }

bool MapObject::CanEatForVuzi() const { return !isCopy_ && IsCanBeSelected() && IsUnLocked(); }

// Needs data, unlike the checks around it that accept an object without any.
bool MapObject::CanDrag() const { return data_->basicTableData && data_->basicTableData->canDrag; }

bool MapObject::IsPurificationEffect() const { return data_ && data_->IsOfType(ObjectKind::PURIFY_PARTICLES); }

Handle<ObjectTip> MapObject::GetObjectTip() const { return objectTip_; }

void MapObject::SetObjectTip(Handle<ObjectTip> tip) { objectTip_ = std::move(tip); }

void MapObject::EnableMapObject() {
  if (IsPurified()) {
    EnablePurifedMapObject();
  } else {
    EnableUnpurifiedMapObject();
  }
}

void MapObject::EnablePurifedMapObject() {
  // The flags below do not exclude each other: an object gets each part whose flag is set.
  MapObjectGameData& data = *data_;
  ResetIdleTimer();
  EnableMapObjectIdleAnimation();
  if (data.SkinUseData()) ShowMapObjectSkin();
  if (data.CanProduce()) InitProduce();
  if (data.CanDerivative()) InitDerivative();
  if (data.CanSurvical()) InitSurvival();
  if (data.IsLimitedTimePaidObject()) InitSpecialBall();
  if (data.IsFlyObject()) InitializeFlyObject();
  if (data.IsConversionDevice()) InitConversionDeviceBar();
  if (data.IsWeatherChangeDevice()) InitWeatherChangeDevice();
  if (data.CanBeFed()) InitFeedProgressBar();
  if (data.IsBomb()) InitBomb();
  if (data.IsHoleWaterCannon()) InitHoleWaterCannon();
  if (data.IsOpenMissionBoard()) InitOpenMissionBoard();
  if (data.CanClick()) StartClickOutObjectDisplay();
  if (data.IsTrophyBall()) TrophyBallInit();
  if (data.IsWall()) InitWall();
  if (data.IsSentryTower()) RefreshSentryTowerSkeleton(data.sentryTowerMountMonsterId);
  if (data.CombatUnitType() == CombatUnitEnum::Trap) InitTrap();
  if (data.IsInitialLock()) ShowTreasureChest();
  if (data.CanFixOut()) InitFixedOutPut();
  if (data.IsExistMappingForDefence()) InitMappingForDefence();
  if (data.IsGrassLandObject()) RefreshGrassLandOutLine();
  if (data.basicTableData && data.basicTableData->initLock) ShowInitLockEffect();
  if (data.IsGuildEntrance()) InitGuild();
  if (data.IsTaskNpc()) RefreshTaskTip();
  if (data.IsSentryTower()) RefreshSentryTowerSkeleton();
}

void MapObject::EnableUnpurifiedMapObject() {
  // On uncured land only bombs and water cannons are set up, and floating objects get nothing.
  if (data_->IsFloatingObject()) return;
  if (data_->IsBomb()) InitBomb();
  if (data_->IsHoleWaterCannon()) InitHoleWaterCannon();
}

// Data, cells and logic unit stay, so that the object can be enabled again without a new
// assignment; ClearMapObject is the one that drops them.
void MapObject::DisableMapObject() {
  CurrentStatus = StatusName::Idle;
  PlayIdleAnimation();
  ResetMeshRenderer();
  ClearCollectVariable();
  ClearSleepVariable();
  RemoveSentryTowerSkeleton();
}

void MapObject::ClearMapObject() {
  ClearLinkWallObject();
  ClearTrophyBallIconShowTimer();
  ClearAttackVariable();
  ClearSleepVariable();
  ClearCollectVariable();
  ReturnWidgets();
  CurrentStatus = LastStatus = StatusName::Idle;

  // Tweens are killed before the pose is reset, since one still running would write its own scale
  // or position over it on the next frame. The body is a node of its own, so its tweens are killed
  // separately.
  Tweens::Kill(GetNode());
  GetNode().SetLocalScale(1);
  GetNode().SetRotation(Vec3(0));
  if (entityTransform_) {
    Tweens::Kill(entityTransform_);
    entityTransform_->SetLocalScale(1);
    entityTransform_->SetLocalPosition(entityLocalPosition);
  }
  if (skeletonAnimation) skeletonAnimation->Reset();
  AnimMgr::StopOffsetsLoopAnimation(this);

  staticMapGridList_.clear();
  playerOperateMonster_DoublicClick = playerOperateMonster_Drag = extinguishing = upgrading = CanFlyObject = false;
  ResetMapObjectMPB();
  ResetMeshRenderer();
  purifyTargetGrid = nullptr;
  logicMapObject_ = nullptr;
  // Goes last, so that each step above still finds the data.
  data_ = nullptr;
}

/// Whatever the map manager has not closed would come back with the object's next use.
void MapObject::ReturnWidgets() {
  PoolMgr_ObjectTip::HideMapobjectTip(objectTip_);
  CloseDerivativeProgressBar();
  HideFeedProgressBarProgressbar();
  CloseSpecialBallProgressBar();
  CloseSurvivalProgressBar();
  CloseConversionDeviceProgressbar();
  RecycleWeatherChangeDeviceProgressbar();
  CloseProduceBar();
  ClearPolluteVariable();
  ReleaseProduction();
  ReturnBuildingWidgets();
  RecycleTaskTip();
  RecycleSpriteLabel();
}

void MapObject::FreezeMapObject() {
  if (ExistSurvivalProgressbar()) CloseSurvivalProgressBar();
  if (data_->IsGrassLandObject()) RemoveGrassLandOutLine();
}

void MapObject::UnfreezeMapObject() {
  // Goes by the data's flags and not by what FreezeMapObject closed, so a spawner is resumed here
  // although freezing does nothing to it.
  if (data_->CanDerivative()) UnfreezeDerivative();
  if (data_->CanSurvical()) UnfreezeSurvival();
  if (data_->IsGrassLandObject()) RefreshGrassLandOutLine();
}

// An attacker must not see the traps.
void MapObject::InitTrap() { SetActive(GameMgr::GetGameState() != GameState::FightingScene); }

void MapObject::UpdateMapObject() {
  if (CanFlyObject) UpdateFlyObjectMove();
  if (IsPurificationEffect()) PurificationPowerUpdate();
  // Comes after the flight step, so the tip follows the place that the object has reached in this
  // frame.
  if (ShowTaskTip()) UpdateTaskTip();
}

void MapObject::UpdateFlyObjectMove() {
  // The direction is not normalised here, so its length scales the speed: length 1 at flySpeed 2
  // over 0.05 seconds moves the object by 0.1.
  GetNode().SetPosition(GetNode().Position() + flyObjectDer * Time::Delta() * flySpeed);
}

// Only advances the flight's clock; the position is not touched here.
void MapObject::PurificationPowerUpdate() { flyTimer_ += Time::Delta(); }

// UpdateMapObject calls this only while a tip is out; the template has to provide the top anchor.
void MapObject::UpdateTaskTip() { taskTip->GetNode().SetPosition(topTransform->Position()); }
