// What a map object shows while it attacks, is hit or is frozen: in battles, in the camp and in the tutorial.
#include "battle/logic_map_object.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/animation/anim_mgr.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/hud/bars/hp_bar.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"

namespace {

// Drives animation, facing, sound and colour as a map object enters, updates and leaves its attack
// states. The PVP methods take their timings from the logic object's static data, while the camp
// methods take them from data_ and also run their own attack and wait timers. Both strike through
// Strike, which starts the animation and its sound together. Freezing and being hit work on the
// skeleton's speed and the mesh colours, and ClearAttackVariable ends whatever is still running.
constexpr Color kFrostFrom = Colors::kWhite.WithAlpha(0.7f);
constexpr Color kFrostTo = Color::FromHex(0x6EF0FF);
constexpr Color kHit = Color::FromHex(0xFF5153);

/// An animation that is longer than the attack is hurried to end with it.
float AttackSpeed(double animationTime, double attackTime) {
  // An animation of 1.2 in an attack of 0.8 plays at 1.5. One of 0.5 in an attack of 1 stays at 1,
  // as it is never slowed. An attack time of 0 also gives 1 and avoids the division.
  return attackTime > 0 ? static_cast<float>(std::max(animationTime / attackTime, 1.0)) : 1;
}

bool UsesSecondAttack(const BattleUnitStaticData& attacker, const Handle<MapObject>& victim) {
  if (!victim || !victim->GetLogicMapObject()) return false;
  const int kind = static_cast<int>(victim->GetLogicMapObject()->staticData.combatUnitEnum);
  // The priority is a set of bits, and all bits of the victim's kind must be in it: 6 contains 4,
  // but 3 does not. Kind 0 is ruled out first, since it would match every priority.
  return kind != 0 && (attacker.animationPriority & kind) == kind;
}

void Strike(MapObject& attacker, float speed, bool second) {
  attacker.PlayAttackAnimation(speed, false, second);
  SoundMgr::PlayGameVioce(attacker.Data()->attackForwardSoundEffect);
}

}  // namespace

void MapObject::PVP_MoveToAttackStatusEnter() { PlayMoveAnimation(); }

void MapObject::PVP_AttackingStatusEnter(Handle<MapObject> victim) {
  attackedNumber = 0;
  PVP_AttackingStatusUpdate(victim);
  const BattleUnitStaticData& unit = logicMapObject_->staticData;
  Strike(*this, AttackSpeed(unit.attackAnimationTime, unit.attackTime), UsesSecondAttack(unit, victim));
}

void MapObject::PVP_AttackingStatusUpdate(Handle<MapObject> victim) {
  if (victim) UpdateDirection(victim->GetNode().Position());
}

void MapObject::HighFrequencyAttackStatusEnter(Handle<MapObject> victim) {
  PlayAttackAnimation(1, true, false);
  // Stops the voice of an earlier attack before its handle is overwritten; after that, nothing
  // here could stop it.
  HighFrequencyAttackStatusQuit();
  attackingAudioSource_ = SoundMgr::PlayGameVioce(data_->attackingSoundEffect, false);
}

void MapObject::HighFrequencyAttackStatusUpdate(Handle<MapObject> victim) { PVP_AttackingStatusUpdate(victim); }

// The exchange empties the handle, so a voice is handed over for stopping only once, even if this
// runs again.
void MapObject::HighFrequencyAttackStatusQuit() { SoundMgr::StopGameVoice(std::exchange(attackingAudioSource_, {})); }

void MapObject::WarningStatusEnter() { PlayTrapTriggerAnimation(); }

void MapObject::AttackWaitStatusEnter() {
  // Without a wait time the idle is skipped, so the attack animation is not cut off between
  // strikes.
  if (logicMapObject_->staticData.attackWaitTime > 0) PlayIdleAnimation();
}

void MapObject::BaseCamp_MoveToAttackStatusEnter(Handle<MapObject> victim) {
  PlayMoveAnimation();
  UpdateDirection(victim->LogicPosition());
}

void MapObject::BaseCamp_MoveToAttackStatusUpdate(Handle<MapObject> victim) {
  NoviceGuide_MoveToAttackStatusUpdate(victim->LogicPosition());
}

void MapObject::BaseCamp_AttackingStatusEnter(Handle<MapObject> victim) {
  // BaseCamp_AttackingStatusUpdate only adds to this timer, so each attack has to start it from
  // zero.
  attackTimer = 0;
  attackedNumber = 0;
  UpdateDirection(victim->LogicPosition());
  Strike(*this, AttackSpeed(data_->attackAnimationTime, data_->attackTime), false);
}

void MapObject::BaseCamp_AttackingStatusUpdate() { attackTimer += Time::Delta(); }

void MapObject::BaseCamp_AttackWaitStatusEnter() {
  if (data_->attackWaitTime > 0) PlayIdleAnimation();
  waitTimer = 0;
}

void MapObject::BaseCamp_AttackWaitStatusUpdate() { waitTimer += Time::Delta(); }

void MapObject::NoviceGuide_MoveToAttackStatusUpdate(Vec3 target) {
  MoveToTarget(target);
  UpdateDirection(target);
}

void MapObject::NoviceGuide_AttackingStatusEnter(Handle<MapObject> victim) {
  UpdateDirection(victim->LogicPosition());
  Strike(*this, 1, false);
}

void MapObject::SkillTakeEffect_7() {
  if (!skeletonAnimation) return;
  // A second freeze finds the speed already at 0. Saving that would leave the object still after
  // FinishSkill_7, so a speed of 1.5 saved by the first freeze is kept.
  if (skeletonAnimation->Speed() != 0) aniamtionScaleBeforeSkill7_ = skeletonAnimation->Speed();
  skeletonAnimation->SetSpeed(0);
  if (!frozenTween) frozenTween = AnimMgr::PlayMapObjectFlashAnimation(this, kFrostFrom, kFrostTo);
}

void MapObject::FinishSkill_7() {
  if (skeletonAnimation) skeletonAnimation->SetSpeed(aniamtionScaleBeforeSkill7_);
  if (!frozenTween) return;
  frozenTween.Kill();
  // The killed tween may have stopped at any shade of frost, so the flash goes back to its default
  // here.
  meshRender_->shading.flash = Shading().flash;
}

void MapObject::PlayBeAttackedAniamtion() {
  if (!meshRender_) return;
  // An earlier hit's tween must end first, or two of them would drive the same tint.
  beAttackedTween.Kill();
  const auto recover = Guarded(this, [this] { meshRender_->shading.tint = Colors::kWhite; });
  beAttackedTween = AnimMgr::PlayMapObjectBeAttackedAnimation(this, Colors::kWhite, kHit, recover);
}

void MapObject::ClearAttackVariable() {
  attackedNumber = 0;
  showLock = true;
  skillContinues_7 = false;
  // The handle is emptied as the bar goes back, so this object no longer holds a bar that another
  // may be using.
  if (hpBar) FightingSystem::RecycleOneHpBar(std::exchange(hpBar, {}));
  frozenTween.Kill();
  beAttackedTween.Kill();
  HighFrequencyAttackStatusQuit();
}
