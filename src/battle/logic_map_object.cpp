/*
 * Builds a unit's fixed values from the table rows of its id and derives from them its damage,
 * target preference and walk. The constructor merges the rows first, then takes the starting hit
 * points from the merged maximum. Walking goes through `PlaceAt`, so that position and cell change
 * together. Holding skills add and lift marks here, and the held flag follows those marks.
 */
#include "battle/logic_map_object.h"

#include <algorithm>
#include <bit>

#include "base/format.h"
#include "tables/table_data_mgr.h"

namespace {

using BattleTime::ToMs;

/// The columns that monsters and towers share.
template <class Row>
void SetFighterData(BattleUnitStaticData& unit, const Row& row) {
  unit.maxHP = row.bloodVolume;
  unit.volumeRadius = row.volumeRadius;
  unit.attackPriority = row.attackPriority;
  // The names cross over: the column `attackPower` serves skills, while ordinary attacks take
  // `basicAttackPower`.
  unit.skillPower = row.attackPower;
  unit.generalPower = row.basicAttackPower;
  unit.maxAttackDistance = row.attackDistance;
  unit.attackTarget = row.attackTarget;
  unit.skillList = row.skillId;
  unit.bulletSpeed = row.bulletSpeed;
  unit.bulletCanFollowTarget = row.canFollowAim;

  // Attack and wait together last one cooldown; a longer animation is played faster.
  unit.attackTime = ToMs(std::min(row.bulletCd, row.originalAnimationDuration));
  unit.attackAnimationTime = ToMs(row.originalAnimationDuration);
  unit.attackFowardTime = ToMs(row.attackForward);
  // A cooldown of 1.5 s with an animation of 1 s gives an attack of 1 s and a wait of 0.5 s. With
  // a cooldown of 0.8 s the attack is cut to 0.8 s and the wait keeps its default of 0.
  if (row.bulletCd > row.originalAnimationDuration) {
    unit.attackWaitTime = ToMs(row.bulletCd - row.originalAnimationDuration);
  }
}

// Of the six row types, only this one sets the kind, so an id without such a row stays at `None`.
void SetLogicMapObjectData(BattleUnitStaticData& unit, const MapObjectTableData& row) {
  unit.combatUnitEnum = static_cast<CombatUnitEnum>(row.defensiveType);
  unit.level = row.level;
  unit.isGoldMine = ObjectKind::IsGoldMineType(row.objectType);
}

void SetLogicMapObjectData(BattleUnitStaticData& unit, const MonsterTableData& row) {
  SetFighterData(unit, row);
  unit.viewRadius = row.viewRadius;
  unit.moveSpeed = row.moveSpeed;
  unit.wallBeatingConsumption = row.wallBeatingConsumption;
  unit.animationPriority = row.specialPerformance;
  unit.bulletId = row.pvpBulletId;
}

void SetLogicMapObjectData(BattleUnitStaticData& unit, const TowerTableData& row) {
  SetFighterData(unit, row);
  unit.minAttackDistance = row.innerRadius;
  unit.damageStackIntervalTime = row.damageStackIntervalTime;
  unit.bulletId = row.bulletId;
  unit.highFrequencyAttack = row.highFrequencyAttack;
}

// Gives no hit points: a unit with no other row that sets `maxHP` starts at 0.
void SetLogicMapObjectData(BattleUnitStaticData& unit, const TrapTableData& row) {
  unit.volumeRadius = row.volumeRadius;
  unit.attackTime = unit.attackAnimationTime = ToMs(row.animationTime);
  unit.attackFowardTime = ToMs(row.effectiveTime);
  unit.skillPower = row.attackPower;
  unit.skillList = row.skillId;
  unit.triggerTime = ToMs(row.triggerTime);
  unit.triggerRange = row.triggerRange;
}

void SetLogicMapObjectData(BattleUnitStaticData& unit, const HouseTableData& row) {
  unit.maxHP = row.bloodVolume;
  unit.volumeRadius = row.volumeRadius;
}

void SetLogicMapObjectData(BattleUnitStaticData& unit, const DestructEventTableData& row) {
  unit.maxHP = row.attackNumToKill;
  unit.volumeRadius = row.volumeRadius;
}

/// Later rows overwrite what earlier ones gave.
template <class... Rows>
void ApplyRows(BattleUnitStaticData& unit, const Rows&... rows) {
  ((rows ? SetLogicMapObjectData(unit, *rows) : void()), ...);
}

/// A power list has one entry per kind, in the order of the kinds' bits. A unit of no kind counts as a tower.
int PowerAgainst(const std::vector<int>& powers, CombatUnitEnum kind) {
  // A kind of 4 has bit 2 and reads entry 2; a kind of 0 is raised to 1 and reads entry 0. A value
  // with several bits, such as 6, or an entry past the end of the list gives a power of 0.
  const unsigned bit = std::max(static_cast<unsigned>(kind), 1u);
  const std::size_t entry = std::countr_zero(bit);
  return std::has_single_bit(bit) && entry < powers.size() ? powers[entry] : 0;
}

}  // namespace

LogicMapObject::LogicMapObject(int id, int index) : index(index), id(id), name(Format("{0}_{1}", id, index)) {
  using namespace TableDataMgr;
  // The argument order decides conflicts: where both a monster and a tower row exist, the tower's
  // `maxHP` and `bulletId` win.
  ApplyRows(staticData, TryGetSingleMapObjectTableData(id), TryGetSingleMonsterTableData(id),
            TryGetSingleTowerTableData(id), TryGetSingleTrapTableData(id), TryGetSingleHouseTableData(id),
            TryGetSingleDestructEventTableData(id));
  runtimeData.hp = staticData.maxHP;
}

// Works by exclusion, so a unit of kind `None` counts too.
bool LogicMapObject::CountsAsBuilding() const {
  return !Is(CombatUnitEnum::Trap) && !Is(CombatUnitEnum::Wall) && !Is(CombatUnitEnum::Hero);
}

// True when no bit of the victim's kind lies outside the mask. With a priority of 5, a victim of
// kind 4 passes and one of kind 2 does not.
bool LogicMapObject::IsPriorityTarget(const LogicMapObject& victim) const {
  return (static_cast<int>(victim.staticData.combatUnitEnum) & ~staticData.attackPriority) == 0;
}

// Setting `calculatePos` alone would leave `pointGrid` on the old cell, from which skills place
// new units.
void LogicMapObject::PlaceAt(Vec2 position) {
  runtimeData.calculatePos = position;
  runtimeData.pointGrid = BattleSpace::GetThePointByCalculatePosition(position);
}

// At a speed of 2 units per second, a 20 ms step covers 0.04 units, whatever distance is left.
void LogicMapObject::MoveToPosition(Vec2 aim) {
  const auto step = static_cast<float>(staticData.moveSpeed * BattleTime::kComputeDeltaSecond);
  PlaceAt(Position() + Normalized(aim - Position()) * step);
}

int LogicMapObject::GetGeneralAttackPower(const LogicMapObject& target) const {
  return PowerAgainst(staticData.generalPower, target.staticData.combatUnitEnum);
}

int LogicMapObject::GetSkillAttackPower(const LogicMapObject& target) const {
  return PowerAgainst(staticData.skillPower, target.staticData.combatUnitEnum);
}

void LogicMapObject::SkillTakeEffect_7(int skillUniqueId) {
  runtimeData.skill7Effects.push_back(skillUniqueId);
  runtimeData.skillContinues_7 = true;
}

void LogicMapObject::SkillFinish_7(int skillUniqueId) {
  auto& marks = runtimeData.skill7Effects;
  // Lifts a single mark, since a skill adds one per hit. From marks 4, 4 and 9, two calls for
  // skill 4 leave 9, and the unit stays held. A mark may already be gone, because a revival clears
  // them all.
  if (const auto mark = std::ranges::find(marks, skillUniqueId); mark != marks.end()) marks.erase(mark);
  if (marks.empty()) runtimeData.skillContinues_7 = false;
}
