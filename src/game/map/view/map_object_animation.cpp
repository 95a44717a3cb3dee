// The animations of a map object's skeleton, its facing and its steps.
#include "base/random.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/defence/laboratory_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

// Picks the skeleton animation a map object plays, turns its figure and moves it one step per
// call. GetSkeletonAttribute records which variants the skeleton has, and the play methods test
// those flags before they ask for a second idle or attack. The object's kind and the game state
// choose the idle, and a mine's progress can select its stage. The playing speed stays on the
// skeleton between calls, so PlayIdleAnimation, LoopOrIdle and PlayAttackAnimation each set it
// anew.
constexpr char kAimBone[] = "ik";
constexpr int kOffsetLoopIdle = 3;
constexpr float kLongestHeadStart = 10;
/// The tables' speeds are three times what is shown.
constexpr float kSpeedDivisor = 3;
constexpr float kHurry = 5;

constexpr const char* kIdleStages[] = {MapObject::SkeletonAnimation_Idle, MapObject::SkeletonAnimation_Idle2,
                                       MapObject::SkeletonAnimation_Idle3, MapObject::SkeletonAnimation_Idle4,
                                       MapObject::SkeletonAnimation_Idle5};

const char* Idle(bool second) { return kIdleStages[second]; }

/// Each stage takes an equal share of the progress, its upper end included.
const char* IdleStage(float progress, int stages) {
  // With five stages, progress 0.5 gives 2.5, rounded up to 3, so index 2 and Idle3. With two, 0.5
  // gives exactly 1, so index 0. The clamp catches progress 0, which would give -1.
  return kIdleStages[Clamp(CeilToInt(progress * static_cast<float>(stages)) - 1, 0, stages - 1)];
}

void KeepLooping(SkeletonAnimation& skeleton, std::string_view animation) {
  // Repeated refreshes within one stage do not call Loop again, so the running animation is left
  // alone.
  if (skeleton.Current() != animation) skeleton.Loop(animation);
}

// Speed goes back to 1 because an attack may have left it higher, or a freeze at 0. A skeleton
// without the wanted animation gets the first idle.
void LoopOrIdle(const Handle<SkeletonAnimation>& skeleton, std::string_view animation) {
  if (!skeleton) return;
  skeleton->SetSpeed(1);
  skeleton->Loop(skeleton->HasAnimation(animation) ? animation : Idle(false));
}

Vec3 BonePos(const MapObject& object, std::string_view bone) {
  return object.skeletonAnimation ? object.skeletonAnimation->BoneWorldPosition(bone)
                                  : object.EntityTransform()->Position();
}

/// Figures are drawn looking left.
void Face(Node& node, float fromX, float toX, float size) {
  if (toX == fromX) return;
  const Vec3 scale = node.LocalScale();
  node.SetLocalScale({toX > fromX ? -size : size, scale.y, scale.z});
}

}  // namespace

// Needs skeletonAnimation to be set. The flags describe that one skeleton, so another skeleton
// needs this call again.
void MapObject::GetSkeletonAttribute() {
  if (HasIkBone()) ikBoneInitPos_ = Vec3(skeletonAnimation->BonePosition(kAimBone), 0);
  haveIdle = skeletonAnimation->HasAnimation(SkeletonAnimation_Idle);
  haveIdle2 = skeletonAnimation->HasAnimation(SkeletonAnimation_Idle2);
  haveAttack2 = skeletonAnimation->HasAnimation(SkeletonAnimation_Attack2);
  skeletonAnimation->onEvent.Add(this, &MapObject::SkeletonAnimationEventHandle);
}

void MapObject::SkeletonAnimationEventHandle(const SkeletonEvent& event) {
  Event_OnSkeletonEventTrigger.Raise(this, event);
}

// The first matching kind decides. The caller's showIdle2 counts only for traps, towers and the
// last branch; mines, fixed-output objects and the laboratory work out their own idle. Only traps
// and towers use randomStart.
void MapObject::PlayIdleAnimation(bool showIdle2, bool randomStart) {
  if (!data_ || !skeletonAnimation) return;
  skeletonAnimation->SetSpeed(1);
  const CombatUnitEnum unit = data_->CombatUnitType();
  if (unit == CombatUnitEnum::Trap || unit == CombatUnitEnum::Tower) {
    PlayIdleAnimation_Trap(showIdle2, randomStart);
  } else if (data_->IsGoldMine() || data_->IsLotteryMine() || data_->CanFixOut()) {
    RefreshFixOutPutSkeletonAnimation(data_->CanFixOut() ? data_->FixedOutPutProgress() : 0);
  } else if (data_->IsLaboratory() && GameMgr::GetGameState() == GameState::FightDefMap) {
    const bool researching = TimerMgr::GetTimerStatus(LaboratoryModel::UpgradeTimer()) != TimerStatus::Closed;
    skeletonAnimation->Loop(Idle(researching && haveIdle2));
  } else if (skeletonAnimation->Current() != Idle(showIdle2) && (haveIdle || (showIdle2 && haveIdle2))) {
    skeletonAnimation->Loop(Idle(showIdle2 && haveIdle2));
  }
}

void MapObject::PlayIdleAnimation_Trap(bool showIdle2, bool randomStart) {
  if (!skeletonAnimation || skeletonAnimation->Current() == Idle(showIdle2)) return;
  skeletonAnimation->Loop(Idle(showIdle2 && haveIdle2));
  // The random head start keeps objects that begin to idle together from moving in step.
  if (randomStart) skeletonAnimation->Advance(Random::Range(0.f, kLongestHeadStart));
}

// A gold mine of another kind than kGoldMine has a single stage, so it stays on the first idle
// whatever the progress. Lottery mines change above one half. The last branch ignores progress and
// goes by the amount, in MainScene only.
void MapObject::RefreshFixOutPutSkeletonAnimation(float progress) {
  if (!data_ || !skeletonAnimation) return;
  if (data_->IsGoldMine()) {
    const int stages = data_->IsOfType(ObjectKind::kGoldMine) ? std::ssize(kIdleStages) : 1;
    KeepLooping(*skeletonAnimation, IdleStage(progress, stages));
  } else if (data_->IsLotteryMine()) {
    KeepLooping(*skeletonAnimation, IdleStage(progress, 2));
  } else if (GameMgr::GetGameState() == GameState::MainScene) {
    KeepLooping(*skeletonAnimation, Idle(data_->fixedOutPutAmount > 0 && haveIdle2));
  }
}

void MapObject::PlayCollectAnimation() { LoopOrIdle(skeletonAnimation, SkeletonAnimation_Collect); }

void MapObject::PlayMoveAnimation() { LoopOrIdle(skeletonAnimation, SkeletonAnimation_Move); }

void MapObject::PlayTrapTriggerAnimation() { LoopOrIdle(skeletonAnimation, SkeletonAnimation_Trigger); }

void MapObject::PlayAttackAnimation(float speed, bool loop, bool showAttack2) {
  if (!skeletonAnimation) return;
  skeletonAnimation->SetSpeed(speed);
  skeletonAnimation->Play(showAttack2 && haveAttack2 ? SkeletonAnimation_Attack2 : SkeletonAnimation_Attack, loop);
}

void MapObject::EnableMapObjectIdleAnimation() {
  if (GameMgr::GetGameState() == GameState::FightingScene || !data_->basicTableData) return;
  if (data_->basicTableData->idleAnimation == kOffsetLoopIdle) {
    AnimMgr::PlayOffsetsLoopAnimation(this, entityLocalPosition);
  }
}

Vec3 MapObject::AttackBonePos() const { return BonePos(*this, "attack"); }

Vec3 MapObject::BottomBonePos() const { return BonePos(*this, "bottom"); }

Vec3 MapObject::EffectBonePos() const { return BonePos(*this, "attackEffect"); }

bool MapObject::HasIkBone() const { return skeletonAnimation && skeletonAnimation->HasBone(kAimBone); }

bool MapObject::CanChangeDirection() const { return !data_ || data_->IsMonster(); }

void MapObject::UpdateDirection(Vec3 target) {
  if (!data_ || !(data_->IsMonster() || data_->IsChapterEnemy())) return;
  // The present x scale is negative while the figure looks right, hence the absolute value: from
  // -1.2, a target to the left gives 1.2.
  Face(*entityTransform_, LogicPosition().x, target.x, std::abs(entityTransform_->LocalScale().x));
}

void MapObject::UpdateFaceDirection(Vec3 target) { Face(GetNode(), GetNode().Position().x, target.x, 1); }

// The two hurries multiply: a table speed of 6 becomes 2, then 10 with one of them and 50 with
// both.
float MapObject::MoveSpeed() const {
  float speed = data_->moveSpeed / kSpeedDivisor;
  if (playerOperateMonster_DoublicClick) speed *= kHurry;
  if (CurrentStatus == StatusName::MoveToSleep) speed *= kHurry;
  return speed;
}

void MapObject::MoveToTarget(Vec2 target) { MoveToTarget(target, MoveSpeed()); }

void MapObject::MoveToTarget(Vec2 target, float speed) {
  const Vec2 from = GetNode().Position();
  // MoveTowards stops at the target instead of passing it, so a long frame does not overshoot. The
  // node ends up at z 0.
  GetNode().SetPosition(MoveTowards(Vec3(from, 0), Vec3(target, 0), speed * Time::Delta()));
}
