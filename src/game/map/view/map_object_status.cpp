// The visible side of a creature's statuses. The map manager decides when each begins and ends.
#include "base/random.h"
#include "engine/scene/time.h"
#include "game/creatures/carrying.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/bars/collection_output.h"
#include "game/hud/bars/progress_bar.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"
#include "tables/rolls.h"

namespace {

constexpr float kLeastIdleSeconds = 2.5f;
constexpr float kMostIdleSeconds = 5.5f;

// The enter half of a walk: the animation starts once here, and Walk then moves the creature on
// each update without restarting it.
void SetOff(MapObject& creature, Vec3 target) {
  creature.PlayMoveAnimation();
  creature.UpdateDirection(target);
}

void Walk(MapObject& creature, Vec3 target) {
  creature.MoveToTarget(target);
  creature.UpdateDirection(target);
}

}  // namespace

void MapObject::ResetIdleTimer() {
  idleTimer_ = 0;
  // Chapter enemies take their stay from their own table row. Others, and an object that has no
  // data yet, draw a time between the two limits above.
  idleMoment_ = data_ && data_->IsChapterEnemy()
                    ? TableDataMgr::GetRandomValueFloat(data_->chapterEnemyTableData->stayTime)
                    : Random::Range(kLeastIdleSeconds, kMostIdleSeconds);
}

float MapObject::ViewRadius() const { return static_cast<float>(data_->monsterTableData->viewRadius); }

bool MapObject::CarryCollectionOutput() const { return data_->carryCollectionOutput != 0; }

bool MapObject::HaveAction() const { return data_->currentAp > 0; }

void MapObject::IdleStatusEnter(bool showIdle2, bool /*randomStart*/) {
  ResetIdleTimer();
  // A creature that goes idle no longer counts as double-clicked or dragged.
  playerOperateMonster_DoublicClick = playerOperateMonster_Drag = false;
  PlayIdleAnimation(showIdle2, true);
}

void MapObject::MoveToCollectStatusEnter(Vec3 target) { SetOff(*this, target); }

/// It is the body that must arrive, not the origin.
void MapObject::MoveToCollectStatusUpdate(Vec3 target) {
  const Vec2 body = entityTransform_->Position();
  const Vec3 next = MoveTowards(Vec3(body, 0), Vec3(Vec2(target), 0), MoveSpeed() * Time::Delta());
  // The step is worked out for the body and then taken back to the node by the body's offset. With
  // an offset of (0, 0.5) and a target of (5, 2), the node ends at (5, 1.5) and the body stands on
  // the target. Setting the node to the step itself would leave the body half a unit too high.
  GetNode().SetPosition(next - entityLocalPosition);
  UpdateDirection(target);
}

void MapObject::CollectingStatusEnter(Vec3 target) {
  PlayCollectAnimation();
  UpdateDirection(target);
  // The handle doubles as a flag: entering again while the sound is held does not start a second
  // one.
  if (!collectSound_) collectSound_ = SoundMgr::PlayGameVioce(Sounds::kCollect, false);
}

void MapObject::CollectingStatusQuit() {
  PlayIdleAnimation();
  // The exchange empties the handle as the sound stops; otherwise the next CollectingStatusEnter
  // would take the sound for a running one and stay silent.
  SoundMgr::StopGameVoice(std::exchange(collectSound_, {}));
}

void MapObject::TransportStatusEnter(Vec3 target) { SetOff(*this, target); }

void MapObject::TransportStatusUpdate(Vec3 target) { Walk(*this, target); }

void MapObject::MoveToPolluteStatusUpdate(Vec3 target) { Walk(*this, target); }

void MapObject::PolluteStatusEnter(Vec3 target) { UpdateDirection(target); }

void MapObject::MoveToSleepStatusEnter(Vec3 target) { SetOff(*this, target); }

void MapObject::MoveToSleepStatusUpdate(Vec3 target) { Walk(*this, target); }

void MapObject::WanderStatusEnter(Vec3 target) { SetOff(*this, target); }

void MapObject::WanderStatusUpdate(Vec3 target) {
  UpdateDirection(target);
  MoveToTarget(target);
}

void MapObject::DragStatusEnter() {
  if (data_->IsMonster()) PlayIdleAnimation();
}

void MapObject::SetWander(Vec3 position, float range) {
  wanderInitPostion = position;
  wanderRange = range;
}

void MapObject::PlayCollectionEffect() {
  if (!collectEffect) collectEffect = VFXMgr::PlayCollectionEffect(this);
}

void MapObject::RecycleCollectionEffect() {
  // The effect is shared by all who collect here, so it stays while collectingCount is 1 or more.
  // Callers must lower the count first.
  if (collectEffect && collectingCount < 1) VFXMgr::RecycleVFXInstance(std::exchange(collectEffect, {}));
}

void MapObject::ClearCollectVariable() {
  // The counts have to be zeroed before the call below, which keeps the effect as long as someone
  // is still counted as collecting.
  readyCollectCount = collectingCount = 0;
  RecycleCollectionEffect();
  if (collectBar) PoolMgr::RecycleProgressBar(std::exchange(collectBar, {}));
  if (collectionOutput) MapMgr::RecycleCollectionOutput(std::exchange(collectionOutput, {}));
  SoundMgr::StopGameVoice(std::exchange(collectSound_, {}));
}

// With neither home animation held, the scale is left alone. Otherwise both are killed, and the
// body goes back to scale 1, since an animation killed midway does not reach its end.
void MapObject::ClearSleepVariable() {
  if (!enterHomeAniamtion && !quitHomeAnimation) return;
  enterHomeAniamtion.Kill();
  quitHomeAnimation.Kill();
  entityTransform_->SetLocalScale(1);
}

void MapObject::ClearPolluteVariable() {
  if (polluteBar) PoolMgr::RecycleProgressBar(std::exchange(polluteBar, {}));
}
