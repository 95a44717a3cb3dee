/*
 * Shows the bullets and skills that the simulation adds in a frame and follows them until they
 * end. The Apply functions take a view from a pool and tie it to its record; the Update functions
 * move the living ones, and give back both record and view of the ended ones. The Clear functions
 * take back the views alone.
 */
#include "game/battle/presentation/shots.h"

#include "battle/logic_battle_system.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/pools_by_id.h"
#include "game/battle/presentation/pvp_bullet_base.h"
#include "game/battle/presentation/skill_base.h"
#include "game/battle/presentation/unit_views.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"
#include "tables/rows/combat.h"

namespace BattleSystem {
namespace {

PoolsById<PVPBulletBase> bulletPool{"Bullet"};
PoolsById<SkillBase> skillEntityPool{"Skill"};
int skillOrder = 0;

void FireBullet(const Ref<LogicBulletBase>& bullet) {
  const Loan<PVPBulletBase> view = bulletPool.Get(bullet->tableData->id);
  if (!view) return;
  // The shooter's figure may already be off the map; the bullet then starts from the position that
  // the simulation holds.
  const Loan<MapObject> shooter = GetMapObjectByIndex(bullet->shooter->index);
  view->Initialize(bullet, shooter ? Vec2(shooter->AttackBonePos()) : bullet->shooter->runtimeData.ActualPosition());
}

void PlayBulletHit(const LogicBulletBase& bullet) {
  VFXMgr::PlayBulletHitTargetEffect(bullet.tableData->hitEffect, Vec3(bullet.viewTargetPoistion, 0));
  SoundMgr::PlayGameVioce(bullet.tableData->hitSound);
}

void ReleaseSkill(const Ref<LogicSkillBase>& skill) {
  const Loan<SkillBase> view = skillEntityPool.Get(skill->tableData->id);
  if (!view) return;
  view->logicSkill = skill;
  // Counts up from 1, so a later skill is drawn in front of an earlier one.
  view->StartSkill(++skillOrder);
}

/// The simulation has the bullet back, and the pool its picture.
void RecycleBullet(const Loan<PVPBulletBase>& view) {
  // The record goes first: recycling the view runs its Clear, which drops logicBullet.
  Logic().RecycleLogicBullet(view->logicBullet);
  bulletPool.RecycleOne(view);
}

}  // namespace

void ApplyBulletFrameData(const BattleFrameData& frame) {
  // A bullet that has already ended by the time the frame is applied gets no picture, and its
  // record goes straight back.
  for (const auto& bullet : frame.addBullets) bullet->isAlive ? FireBullet(bullet) : Logic().RecycleLogicBullet(bullet);
}

void ApplySkillFrameData(const BattleFrameData& frame) { std::ranges::for_each(frame.addSkills, ReleaseSkill); }

void UpdateBullet() {
  // Live gives a copy, so recycling inside the loop does not disturb the walk.
  for (const Loan<PVPBulletBase>& view : bulletPool.Live()) {
    const Ref<LogicBulletBase> bullet = view->logicBullet;
    if (bullet->isAlive) {
      view->CustomUpdate();
      continue;
    }
    // A hit shows only for a bullet that can follow its target, and only while the victim lives.
    if (bullet->canFollowTarget && !bullet->victim->IsDead()) PlayBulletHit(*bullet);
    RecycleBullet(view);
  }
}

void UpdateSkill() {
  for (const Loan<SkillBase>& view : skillEntityPool.Live()) {
    if (view->logicSkill->isAlive) {
      view->CustomUpdate();
      continue;
    }
    // As with bullets, the record has to be handed back before Clear drops it.
    Logic().RecycleLogicSkill(view->logicSkill);
    skillEntityPool.RecycleOne(view);
  }
}

void ClearBullet() { bulletPool.RecycleAll(); }

void ClearSkill() {
  skillOrder = 0;
  skillEntityPool.RecycleAll();
}

std::vector<int> ShownSkills() {
  std::vector<int> ids;
  for (const Loan<SkillBase>& view : skillEntityPool.Live()) {
    if (view->logicSkill && view->logicSkill->tableData) ids.push_back(view->logicSkill->tableData->id);
  }
  return ids;
}

}  // namespace BattleSystem
