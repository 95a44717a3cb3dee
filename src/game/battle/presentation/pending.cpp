/*
 * Defines functions of FightingSystem and BaseCampBulletBase under the PENDING mark. Those for the
 * health bar use PoolMgr_HpBar; the others do nothing. GetOneBullet gives an empty loan for every
 * id, so a caller has to test it.
 */
#include "base/pending.h"
#include "game/battle/presentation/base_camp_bullet_base.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/hud/bars/hp_bar.h"

PENDING Loan<HpBar> FightingSystem::GetOneHpBar() { return PoolMgr_HpBar.Get(); }
PENDING void FightingSystem::RecycleOneHpBar(Handle<HpBar> bar) { PoolMgr_HpBar.RecycleOne(bar); }
PENDING Loan<BaseCampBulletBase> FightingSystem::GetOneBullet(int) { return {}; }
PENDING void FightingSystem::Clear() {}
PENDING void FightingSystem::PlayBulletHitEffect(Handle<BaseCampBulletBase>) {}
PENDING void FightingSystem::PlayBulletHitSoundEffect(Handle<BaseCampBulletBase>) {}
PENDING void BaseCampBulletBase::Initialize(int, Loan<MapObject>, Loan<MapObject>, Vec2) {}
PENDING void BaseCampBulletBase::OnUpdate() {}
