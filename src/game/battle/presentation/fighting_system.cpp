/*
 * Passes the sound or effect named in a unit's game data or in a table row on to SoundMgr or
 * VFXMgr. The play functions keep no state; only the pools last between calls. A bullet goes from
 * GetOneBullet to the caller and comes back through RecycleTheBullet, or together with the others
 * through Clear.
 */
#include "game/battle/presentation/fighting_system.h"

#include "battle/logic_skill.h"
#include "game/battle/presentation/base_camp_bullet_base.h"
#include "game/battle/presentation/pools_by_id.h"
#include "game/battle/presentation/skill_base.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/bars/hp_bar.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

using SoundMgr::PlayGameVioce;

namespace FightingSystem {
namespace {

// Bullet 3 comes from the template "Bullet_3". The bullets of a running battle use the same names
// but a pool of their own, so Clear here leaves them alone.
PoolsById<BaseCampBulletBase> bulletPool{"Bullet"};

}  // namespace

Loan<HpBar> GetOneHpBar() { return hpBarPool.Get(); }

void RecycleOneHpBar(Handle<HpBar> bar) { hpBarPool.RecycleOne(bar); }

Loan<BaseCampBulletBase> GetOneBullet(int bulletId) { return bulletPool.Get(bulletId); }

// No id is needed, since the bullet is offered to the pool of each id opened so far.
void RecycleTheBullet(Handle<BaseCampBulletBase> bullet) { bulletPool.RecycleOne(bullet); }

void Clear() { bulletPool.RecycleAll(); }

Loan<AudioSource> PlayAttackingSoundEffect(Handle<MapObject> attacker, bool autoRecycle) {
  return PlayGameVioce(attacker->Data()->attackingSoundEffect, autoRecycle);
}

void PlayAttackingSoundEffect(int id) {
  // The id does not tell its table, so both are tried; an id in neither plays nothing.
  if (const auto monster = TableDataMgr::TryGetSingleMonsterTableData(id)) PlayGameVioce(monster->attackSound);
  if (const auto tower = TableDataMgr::TryGetSingleTowerTableData(id)) PlayGameVioce(tower->attackSound);
}

void PlayAttackForwardSoundEffect(Handle<MapObject> attacker) {
  PlayGameVioce(attacker->Data()->attackForwardSoundEffect);
}

void PlayLineupSoundEffect(int monsterId) {
  // The row is used untested, so the id must be in the monster table.
  PlayGameVioce(TableDataMgr::GetSingleMonsterTableData(monsterId)->dismountSound);
}

void PlayBeAttackedSoundEffect(Handle<MapObject> victim) { PlayGameVioce(victim->Data()->beAttackingSoundEffect); }

void PlayDeathEffect(Handle<MapObject> victim) { PlayGameVioce(victim->Data()->deathSoundEffect); }

void PlayBulletHitSoundEffect(Handle<BaseCampBulletBase> bullet) { PlayGameVioce(bullet->tableData->hitSound); }

void PlaySkillDelaySound(const SkillBase& skill) { PlayGameVioce(skill.logicSkill->tableData->delaySound); }

void PlaySkillReleasingSound(const SkillBase& skill) { PlayGameVioce(skill.logicSkill->tableData->releaseSound); }

void PlayBulletHitEffect(Handle<BaseCampBulletBase> bullet) {
  VFXMgr::PlayBulletHitTargetEffect(bullet->tableData->hitEffect, Vec3(bullet->viewTargetPos, 0));
}

void PlayAttackEffect(Handle<MapObject> attacker, Vec3 position) {
  // The effect is the attacker's, but it plays where the caller says, in a battle at the target.
  VFXMgr::PlayBeAttackEffect(attacker->Data()->attackingParticleEffect, position);
}

void PlayBeAttackedEffect(Handle<MapObject> victim) {
  VFXMgr::PlayBeAttackEffect(victim->Data()->beAttackingParticleEffect, victim->LogicPosition());
}

void PlayBeAttackedAnimation(Handle<MapObject> victim) {
  // Buildings get the sound and the particles of a hit, but no animation.
  if (victim->Data()->IsMonster()) victim->PlayBeAttackedAniamtion();
}

void PlayDeadEffect(Handle<MapObject> victim) {
  for (const std::string& name : victim->Data()->deathParticleEffect) {
    VFXMgr::PlayDeadEffect(name, victim->LogicPosition());
  }
}

}  // namespace FightingSystem
