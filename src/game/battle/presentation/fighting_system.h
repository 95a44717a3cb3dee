// The visible and audible side of fights, in battles, in the base camp and in the tutorial. Sounds and effects are
// those that the tables name; where they name none, nothing plays.
#pragma once

#include "base/geometry.h"
#include "base/handle.h"

class AudioSource;
class BaseCampBulletBase;
class HpBar;
class MapObject;
class SkillBase;

namespace FightingSystem {

Loan<HpBar> GetOneHpBar();
void RecycleOneHpBar(Handle<HpBar> bar);

/// For fights outside a battle. The caller initialises it.
Loan<BaseCampBulletBase> GetOneBullet(int bulletId);
void RecycleTheBullet(Handle<BaseCampBulletBase> bullet);
/// Ends the flight of those bullets, without hits.
void Clear();

Loan<AudioSource> PlayAttackingSoundEffect(Handle<MapObject> attacker, bool autoRecycle);
/// Of the monster or tower with that id.
void PlayAttackingSoundEffect(int id);
void PlayAttackForwardSoundEffect(Handle<MapObject> attacker);
void PlayLineupSoundEffect(int monsterId);
void PlayBeAttackedSoundEffect(Handle<MapObject> victim);
/// The sound of a death.
void PlayDeathEffect(Handle<MapObject> victim);
void PlayBulletHitSoundEffect(Handle<BaseCampBulletBase> bullet);
void PlaySkillDelaySound(const SkillBase& skill);
void PlaySkillReleasingSound(const SkillBase& skill);

void PlayBulletHitEffect(Handle<BaseCampBulletBase> bullet);
void PlayAttackEffect(Handle<MapObject> attacker, Vec3 position);
void PlayBeAttackedEffect(Handle<MapObject> victim);
/// A monster flashes red.
void PlayBeAttackedAnimation(Handle<MapObject> victim);
/// The particles of a death.
void PlayDeadEffect(Handle<MapObject> victim);

}  // namespace FightingSystem
