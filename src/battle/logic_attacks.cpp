// Blows, bullets, the loss of hit points, death, and the skills that these trigger.
#include "base/debug.h"
#include "battle/logic_battle_system.h"
#include "tables/table_data_mgr.h"

namespace {

// Hands out the last spare of the pool, or a new item when the pool is empty. Spares were reset by
// Retire, so either way the caller starts from default values.
template <class T>
Ref<T> TakeFrom(std::vector<Ref<T>>& pool) {
  if (pool.empty()) return MakeRef<T>();
  const Ref<T> spare = pool.back();
  pool.pop_back();
  return spare;
}

// Resets an item and moves it to the pool, but only if it was still in use. One retired twice, or
// dropped by ResetVariable in the meantime, is ignored; otherwise the pool could hold it twice and
// give one object to two users.
template <class T>
void Retire(const Ref<T>& item, std::vector<Ref<T>>& inUse, std::vector<Ref<T>>& pool) {
  if (std::erase(inUse, item) == 0) return;
  *item = {};
  pool.push_back(item);
}

}  // namespace

// A bullet id of 0 means a blow that lands at once; any other id sends bullets, which do their
// damage on arrival.
void LogicBattleSystem::Attack(LogicOnceAttackRelate& relation) {
  relation.attacker->staticData.bulletId != 0 ? LongRangeAttack(relation) : ShortRangeAttack(relation);
}

void LogicBattleSystem::ShortRangeAttack(LogicOnceAttackRelate& relation) {
  LogicMapObject& unit = *relation.attacker;
  const int power = unit.runtimeData.attackPower;
  // Reach is tested at the moment of the blow, so a target that has moved out of it loses nothing.
  if (power >= 1 && unit.Reaches(*relation.mainTarget)) OnVictimBloodLoss(unit, *relation.mainTarget, power);
}

void LogicBattleSystem::LongRangeAttack(LogicOnceAttackRelate& relation) {
  // Must come before the bullets are made, since they are aimed at the targets that the relation
  // holds afterwards.
  targets_.CorrectTheTarget(relation);
  AddBullet(GetOneLogicBullet(relation.attacker, relation.mainTarget));
  for (const auto& victim : relation.secondaryTagret) {
    // The attacker keeps the power against the last of these victims. The bullet does not read it:
    // GetOneLogicBullet works out its own damage for its victim.
    relation.attacker->runtimeData.attackPower = relation.attacker->GetGeneralAttackPower(*victim);
    AddBullet(GetOneLogicBullet(relation.attacker, victim));
  }
}

Ref<LogicBulletBase> LogicBattleSystem::GetOneLogicBullet(const Ref<LogicMapObject>& attacker,
                                                          const Ref<LogicMapObject>& victim) {
  const Ref<LogicBulletBase> bullet = TakeFrom(bulletPool_);
  bullet->tableData = TableDataMgr::GetSingleBulletTableData(attacker->staticData.bulletId);
  bullet->shooter = attacker;
  bullet->victim = victim;
  bullet->speed = attacker->staticData.bulletSpeed;
  // Settled at launch: LogicBulletHitTarget takes off this figure without working it out again.
  bullet->damage = attacker->GetGeneralAttackPower(*victim);
  bullet->canFollowTarget = attacker->staticData.bulletCanFollowTarget;
  bullet->startPosition = attacker->Position();
  bullet->targetPosition = victim->Position();
  // Only a hero gets an offset. For other victims the field keeps its default, which a reused
  // bullet has because Retire reset it.
  if (victim->Is(CombatUnitEnum::Hero)) {
    bullet->offsetPosition = host_.GetMapObjectOffset(victim->id) * bullet->tableData->hitPointOffset;
  }
  bullet->viewTargetPoistion = victim->runtimeData.ActualPosition() + bullet->offsetPosition;
  bullet->Initialize(bulletUniqueId_++);
  bulletList_.push_back(bullet);
  return bullet;
}

void LogicBattleSystem::AddBullet(Ref<LogicBulletBase> bullet) {
  currentFrameData_.addBullets.push_back(std::move(bullet));
}
void LogicBattleSystem::AddSkill(Ref<LogicSkillBase> skill) { currentFrameData_.addSkills.push_back(std::move(skill)); }

void LogicBattleSystem::LogicBulletHitTarget(LogicBulletBase& bullet) {
  // Marks the hit as done, so BulletCompute does not strike again with a bullet that stays in the
  // list until it is recycled.
  bullet.isUsed = true;
  // A bullet that does not follow its target does no damage itself; only the shooter's arrival
  // skills can act where it lands.
  if (bullet.canFollowTarget) OnVictimBloodLoss(*bullet.shooter, *bullet.victim, bullet.damage);
  TryTriggerSkill(*bullet.shooter, SkillTrigger::BulletArrives, &bullet);
}

void LogicBattleSystem::OnVictimBloodLoss(LogicMapObject& attacker, LogicMapObject& victim, int damage) {
  // Several bullets may reach one victim in the same step. Those after the fatal one stop here, so
  // its death is handled once.
  if (victim.IsDead()) return;
  int& hp = victim.runtimeData.hp;
  // Hit points stop at 0, but the record below receives the full damage: a blow of 50 on a unit
  // with 30 left is passed on as 50.
  hp = std::max(hp - damage, 0);
  if (victim.Is(CombatUnitEnum::Wall)) units_.NoteWallChanged();
  results_.ReocordTheVerifyData(attacker, victim, damage);
  if (results_.CalculateAttackedDrop(victim)) host_.OnResourcesDropChanged();
  hp < 1 ? OnVictimDead(victim) : TryTriggerSkill(victim, SkillTrigger::Hurt);
}

// Drops and destruction count for defenders only. Death skills are triggered after the switch to
// the dead status, but before the unit is taken out of its relations and the lists of the living.
void LogicBattleSystem::OnVictimDead(LogicMapObject& unit) {
  if (!unit.IsAttacker()) {
    results_.CalculateDeathDrop(unit);
    host_.OnResourcesDropChanged();
    if (results_.CalculateDestructRate(unit)) host_.OnDestructionRateChanged();
  }
  host_.HandleCombatUnitDead(unit);
  SwitchStatus(unit, StatusName::DeadStatus);
  TryTriggerSkill(unit, SkillTrigger::Death);

  RemoveRelatedOnMapObjectDead(unit);
}

void LogicBattleSystem::RemoveRelatedOnMapObjectDead(LogicMapObject& unit) {
  // Those who were after it keep their relation, and notice in their next update.
  relations_.RemoveMainAttackRelate(unit);
  units_.RemoveDead(unit);
}

void LogicBattleSystem::TryTriggerSkill(LogicMapObject& unit, SkillTrigger trigger, const LogicBulletBase* bullet) {
  for (const int skillId : unit.staticData.skillList) {
    const auto row = TableDataMgr::GetSingleSkillTableData(skillId);
    if (!row || row->triggerTime != static_cast<int>(trigger)) continue;
    // The mark belongs to the unit, not to the skill: while it is set, it holds back all of the
    // unit's skills that may not repeat, even one that has not been released yet.
    if (row->canRepeatTrigger || !unit.runtimeData.releasedSkill) ReleaseSkill(row, unit, bullet);
  }
}

void LogicBattleSystem::ReleaseSkill(Ref<const SkillTableData> row, LogicMapObject& unit,
                                     const LogicBulletBase* bullet) {
  const auto effect = static_cast<SkillEffect>(row->skillEffect);
  // Refused before the unit is marked, so a bad row does not use up its release, and
  // GetOneLogicSkill is not asked for a pool that does not exist.
  if (effect < SkillEffect::Damage1 || effect > SkillEffect::Damage8) {
    return Debug::LogError(Format("Skill {0} has the unknown effect {1}", row->id, row->skillEffect));
  }
  unit.runtimeData.releasedSkill = unit.runtimeData.releasingSkill = true;

  const Ref<LogicSkillBase> skill = GetOneLogicSkill(effect);
  skill->tableData = std::move(row);
  skill->releaser = unit.shared_from_this();
  skill->viewPositon = bullet ? bullet->viewTargetPoistion : unit.runtimeData.ActualPosition();
  skill->calculatePosition = bullet ? bullet->targetPosition : unit.Position();
  skill->Initialize(*this, skillUniqueId_++);
  // This can happen while SkillCompute walks the list, and growing it may move its storage.
  logicSkillList_.push_back(skill);
  AddSkill(skill);
}

/// The effect is one that the simulation knows.
Ref<LogicSkillBase> LogicBattleSystem::GetOneLogicSkill(SkillEffect effect) {
  // One pool for each effect, at the effect's number less one: effect 3 uses index 2. A spare is
  // therefore reused only for the effect it was made for.
  std::vector<Ref<LogicSkillBase>>& pool = skillPools_.at(static_cast<int>(effect) - 1);
  if (pool.empty()) return LogicSkillBase::Make(effect);
  const Ref<LogicSkillBase> spare = pool.back();
  pool.pop_back();
  return spare;
}

// Taken by value, because a reference to an element of bulletList_ would not survive the erase in
// Retire.
void LogicBattleSystem::RecycleLogicBullet(Ref<LogicBulletBase> bullet) { Retire(bullet, bulletList_, bulletPool_); }
void LogicBattleSystem::RecycleLogicSkill(Ref<LogicSkillBase> skill) {
  if (std::erase(logicSkillList_, skill) == 0) return;
  // The pool is chosen by effect before the skill is cleared.
  std::vector<Ref<LogicSkillBase>>& pool = skillPools_.at(static_cast<int>(skill->Effect()) - 1);
  skill->Clear();
  pool.push_back(std::move(skill));
}
