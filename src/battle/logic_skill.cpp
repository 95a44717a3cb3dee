/*
 * Carries each skill through delay, release and disappearance on tick timers, while the derived
 * classes supply what it does to the battle. `Initialize` enters the delay and `CustomUpdate`
 * moves the skill on from there. Area damage, deaths and new units go back through the battle
 * system, and new positions draw on its shared random generator. Finished skills are reused, so
 * `Clear` has to reset whatever a run has changed.
 */
#include "battle/logic_skill.h"

#include "battle/logic_battle_system.h"
#include "tables/rows/combat.h"

using BattleTime::ToTicks;

namespace {

// How far from the releaser new units appear, in calculate-space units.
constexpr float kSplitRadius = 1.5f;
constexpr float kSummonRadius = 3;
// Used around the centre of the releaser's own cell when the first random point falls on a wall.
constexpr float kOwnCellRadius = 1;

}  // namespace

Ref<LogicSkillBase> LogicSkillBase::Make(SkillEffect effect) {
  switch (effect) {
    case SkillEffect::Damage1:
      return MakeRef<LogicSkill_1>();
    case SkillEffect::Revive:
      return MakeRef<LogicSkill_2>();
    case SkillEffect::Split:
      return MakeRef<LogicSkill_3>();
    case SkillEffect::Summon:
      return MakeRef<LogicSkill_4>();
    case SkillEffect::Damage5:
      return MakeRef<LogicSkill_5>();
    case SkillEffect::Damage6:
      return MakeRef<LogicSkill_6>();
    case SkillEffect::DamageAndHold:
      return MakeRef<LogicSkill_7>();
    case SkillEffect::Damage8:
      return MakeRef<LogicSkill_8>();
  }
  return nullptr;
}

SkillEffect LogicSkillBase::Effect() const { return static_cast<SkillEffect>(tableData->skillEffect); }

// `tableData` and `releaser` must be set before this call: the split already uses its releaser in
// `SkillDelay`, and later updates read both.
void LogicSkillBase::Initialize(LogicBattleSystem& battle, int number) {
  uniqueId = number;
  isAlive = true;
  SkillDelay(battle);
}

void LogicSkillBase::SkillDelay(LogicBattleSystem&) { progress = SkillProgress::Delay; }

void LogicSkillBase::Clear() {
  uniqueId = 0;
  tableData = nullptr;
  // Dropping the reference keeps a pooled skill from holding on to its old unit.
  releaser = nullptr;
  viewPositon = calculatePosition = {};
  progress = SkillProgress::Start;
  isAlive = false;
  delayTimer = durationTimer = disappearTimer = effectTimer = 0;
}

void LogicSkillBase::CustomUpdate(LogicBattleSystem& battle, std::int64_t deltaTicks) {
  switch (progress) {
    case SkillProgress::Delay:
      if (delayTimer >= ToTicks(tableData->skillDelayTime)) return ReleaseSkill(battle);
      delayTimer += deltaTicks;
      return;
    case SkillProgress::Releasing:
      // The update that ends this phase applies no effect. With a duration of 100 ms and an
      // interval of 40 ms, the skill acts on release and in the second and fourth updates after
      // it, then disappears in the sixth.
      if (durationTimer >= ToTicks(tableData->skillDuration)) return SkillDisappear();
      durationTimer += deltaTicks;
      effectTimer += deltaTicks;
      if (effectTimer < ToTicks(tableData->interval)) return;
      // The excess is dropped, not carried over: at 20 ms per update, an interval of 50 ms acts
      // every 60 ms. An interval of 0 acts in each update.
      effectTimer = 0;
      return SkillTakeEffect(battle);
    case SkillProgress::Disappear:
      if (disappearTimer >= ToTicks(tableData->disappearTime)) return SkillFinish();
      disappearTimer += deltaTicks;
      return;
    case SkillProgress::Start:
    case SkillProgress::Completed:
      return;
  }
}

// The effect comes before the duration test, so even a skill with a duration of 0 acts once. If
// its disappear time is 0 as well, it completes within this same call.
void LogicSkillBase::ReleaseSkill(LogicBattleSystem& battle) {
  progress = SkillProgress::Releasing;
  SkillTakeEffect(battle);
  if (durationTimer >= ToTicks(tableData->skillDuration)) SkillDisappear();
}

void LogicSkillBase::SkillDisappear() {
  progress = SkillProgress::Disappear;
  if (disappearTimer >= ToTicks(tableData->disappearTime)) SkillFinish();
}

void LogicSkillBase::SkillFinish() {
  progress = SkillProgress::Completed;
  // Cleared only after the disappear time, so the releaser counts as releasing until then.
  releaser->runtimeData.releasingSkill = false;
  isAlive = false;
}

// The area lies around `calculatePosition`, which need not be where the releaser stands. The power
// depends on each victim's kind and the product is truncated: a factor of 1.5 on a power of 33
// does 49 damage. `hurt` runs after the damage, so it can see whether the victim died.
void LogicSkillBase::DamageArea(LogicBattleSystem& battle, const std::function<void(LogicMapObject&)>& hurt) {
  const double factor = tableData->skillValue[0];
  for (LogicMapObject* enemy :
       battle.Targets().GetEnemyUnitWithinRange(calculatePosition, tableData->skillRange, 0, releaser->IsAttacker())) {
    battle.OnVictimBloodLoss(*releaser, *enemy, TruncToInt(factor * releaser->GetSkillAttackPower(*enemy)));
    if (hurt) hurt(*enemy);
  }
}

void LogicSkill_7::SkillTakeEffect(LogicBattleSystem& battle) {
  DamageArea(battle, [this](LogicMapObject& enemy) {
    if (enemy.IsDead()) return;
    // Each mark is paired with one entry in the list, so an enemy hit three times is later
    // released by three calls.
    enemy.SkillTakeEffect_7(uniqueId);
    effectMapObject_.push_back(enemy.shared_from_this());
  });
}

// The hold ends with the duration, not after the disappear time. The base call may already
// complete the skill, but `uniqueId` stays valid until `Clear`, so the marks are still found.
void LogicSkill_7::SkillDisappear() {
  LogicSkillBase::SkillDisappear();
  for (const auto& held : effectMapObject_) held->SkillFinish_7(uniqueId);
  effectMapObject_.clear();
}

void LogicSkill_7::Clear() {
  LogicSkillBase::Clear();
  effectMapObject_.clear();
}

void LogicSkill_2::SkillTakeEffect(LogicBattleSystem& battle) {
  BattleUnitRuntimeData& state = releaser->runtimeData;
  state.hp = TruncToInt(tableData->skillValue[0] * releaser->staticData.maxHP);
  state.currentStatus = StatusName::Idle;
  state.skillContinues_7 = false;
  // Skills that held the unit before it died may still call `SkillFinish_7`; they then find no
  // mark and change nothing.
  state.skill7Effects.clear();
  if (releaser->Is(CombatUnitEnum::Wall)) battle.Units().NoteWallChanged();
  battle.Units().AddCombatUnit(releaser, false, true);
}

void LogicSkill_3::SkillDelay(LogicBattleSystem& battle) {
  LogicSkillBase::SkillDelay(battle);
  // A skill released by the unit's own death finds it dead already, and the death must not be
  // handled twice.
  if (!releaser->IsDead()) battle.OnVictimDead(*releaser);
}

// Entry 0 is the share of hit points and entry 1 the number of copies: 0.25 and 2 with a maximum
// of 90 give two copies of 22 each.
void LogicSkill_3::SkillTakeEffect(LogicBattleSystem& battle) {
  for (int left = TruncToInt(tableData->skillValue[1]); left > 0; --left) {
    const Ref<LogicMapObject> copy = CreateNearReleaser(battle, releaser->id, kSplitRadius);
    copy->runtimeData.hp = TruncToInt(tableData->skillValue[0] * releaser->staticData.maxHP);
    copy->runtimeData.releasedSkill = true;  // or the copies would split without end
  }
}

// Here entry 0 is the number of creatures and entry 1 their id, unlike the split. A number below 1
// calls none.
void LogicSkill_4::SkillTakeEffect(LogicBattleSystem& battle) {
  for (int left = TruncToInt(tableData->skillValue[0]); left > 0; --left) {
    CreateNearReleaser(battle, TruncToInt(tableData->skillValue[1]), kSummonRadius);
  }
}

Ref<LogicMapObject> LogicSkillBase::CreateNearReleaser(LogicBattleSystem& battle, int id, float radius) {
  // The route planner draws from the same generator, so an added or removed draw shifts later
  // results and breaks agreement with earlier runs.
  Vec2 position = battle.ClientRandom().RandomOnePosition(releaser->Position(), radius);
  if (battle.Units().WallAt(position)) {
    const Vec2 cellCenter = BattleSpace::GetTheCenterPositionByGrid(releaser->runtimeData.pointGrid);
    position = battle.ClientRandom().RandomOnePosition(cellCenter, kOwnCellRadius);
  }
  return battle.Spawn(id, releaser->IsAttacker(), releaser->objectType, position);
}
