/*
 * Copies the combat columns of an object's table rows into its CombatValues.
 * InitializeCombatValues tests each row that the kind may have and hands it to shared helpers: one
 * for attack timing, one for health and death, and one that joins both for creatures and towers.
 * The helpers are templates, so row types with the same column names can share them. Fields that
 * no present row supplies keep their values.
 */
#include "game/map/model/combat_values.h"

#include "game/map/model/map_object_kind.h"
#include "tables/rolls.h"

namespace {

void TakeAttack(CombatValues& values, const auto& row) {
  const auto cycle = static_cast<float>(row.bulletCd);
  values.attackAnimationTime = static_cast<float>(row.originalAnimationDuration);
  // The cycle is split into attack and wait. A cycle of 2 s with an animation of 0.5 s gives 0.5
  // and 1.5; a cycle of 0.3 s cuts the attack to 0.3, so that the wait is 0 and not negative.
  values.attackTime = std::min(cycle, values.attackAnimationTime);
  values.attackWaitTime = cycle - values.attackTime;
  values.attackForwardTime = static_cast<float>(row.attackForward);
  values.bulletSpeed = static_cast<float>(row.bulletSpeed);
}

void TakeBody(CombatValues& values, const auto& row) {
  // Health starts full, so a second call on a damaged object heals it.
  values.maxHp = values.currentHp = row.bloodVolume;
  values.volumeRadius = static_cast<float>(row.volumeRadius);
  values.beAttackingSoundEffect = row.beAttackedSound;
  values.attackingParticleEffect = row.attackEffect;
  values.beAttackingParticleEffect = row.beAttackedEffect;
  values.deathParticleEffect = row.deathEffect;
  values.deathOutput = row.deathOutput;
}

/// What creatures and towers have in common.
void TakeFighter(CombatValues& values, const auto& row) {
  TakeAttack(values, row);
  TakeBody(values, row);
  values.attackDistance = static_cast<float>(row.attackDistance);
  values.bulletId = row.houseBulletId;
  values.attackForwardSoundEffect = row.forwardSound;
  values.attackingSoundEffect = row.attackSound;
}

}  // namespace

void CombatValues::InitializeCombatValues(const MapObjectKind& kind) {
  if (const auto& monster = kind.monsterTableData) {
    TakeFighter(*this, *monster);
    moveSpeed = static_cast<float>(monster->moveSpeed);
    maxAp = currentAp = monster->monsterStrength;
    lineupSoundEffect = monster->dismountSound;
  }
  // A chapter enemy takes no body values here: its health and radius are left as they are.
  if (const auto& enemy = kind.chapterEnemyTableData) {
    TakeAttack(*this, *enemy);
    moveSpeed = static_cast<float>(enemy->moveSpeed);
    // Drawn at each call, so two enemies of the same row may differ in reach.
    attackDistance = TableDataMgr::GetRandomValueFloat(enemy->attackDistance);
    bulletId = enemy->bulletId;
  }
  if (kind.destructTableData) maximumHits = currentHits = kind.destructTableData->attackNumToKill;
  if (kind.towerTableData) TakeFighter(*this, *kind.towerTableData);
  // The row alone is not enough; the object must also fight as the base camp.
  if (kind.baseCampTableData && kind.CombatUnitType() == CombatUnitEnum::Basecamp) {
    TakeBody(*this, *kind.baseCampTableData);
    deathSoundEffect = kind.baseCampTableData->destructSound;
  }
}
