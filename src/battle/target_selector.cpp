/*
 * Decides whom a unit may fight by gathering candidates from the active lists and ordering them by
 * rank, then distance, then index. A defender gets the one best attacker, while an attacking
 * monster gets a short list from which the route planner picks by path cost. For units that hit
 * several targets, the extra ones are kept as long as they are valid and then topped up. The
 * queries share targetList_ and clear it at the start.
 */
#include "battle/target_selector.h"

#include <algorithm>

namespace {

/// In cells: within this, a defender counts as near an attacking monster.
constexpr double kNearRange = 10;
// Each candidate can cost a path search in ChoiceTheTarget, so this bounds the work of a choice.
constexpr std::size_t kMaxCandidates = 3;

}  // namespace

TargetSelector::Key TargetSelector::KeyOf(int rank, const LogicMapObject& unit, const LogicMapObject& asker) {
  const Vec2 offset = unit.Position() - asker.Position();
  const float squared = offset.x * offset.x + offset.y * offset.y;
  // Distances are cut to whole thousandths: 1.2345 and 1.2349 both give 1234, and then the lower
  // index wins, whatever the list order.
  return {rank, TruncToInt(std::sqrt(double{squared}) * 1000), unit.index};
}

TargetSelector::Targets TargetSelector::GetEnemyUnitWithinRange(Vec2 position, double maxRange, double minRange,
                                                                bool offensive) {
  targetList_.clear();
  // The flag names the asker's side, so true searches the defenders.
  for (const auto& unit : offensive ? units_.activeDefenderList : units_.activeAttackerList) {
    if (!unit->Is(CombatUnitEnum::Trap) && unit->IsWithin(position, maxRange, minRange)) {
      targetList_.push_back(unit.Get());
    }
  }
  return targetList_;
}

LogicMapObject* TargetSelector::BestAttackerWithin(const LogicMapObject& defender, double maxRange, double minRange) {
  const Targets enemies = GetEnemyUnitWithinRange(defender.Position(), maxRange, minRange, false);
  const auto key = [&](const LogicMapObject* enemy) {
    return KeyOf(defender.IsPriorityTarget(*enemy) ? 0 : 1, *enemy, defender);
  };
  // The empty case is split off because std::ranges::min needs at least one element.
  return enemies.empty() ? nullptr : std::ranges::min(enemies, {}, key);
}

LogicMapObject* TargetSelector::GetTargetForTowerDefender(const LogicMapObject& defender) {
  return BestAttackerWithin(defender, defender.staticData.maxAttackDistance, defender.staticData.minAttackDistance);
}

LogicMapObject* TargetSelector::GetTargetForMonsterDefender(const LogicMapObject& defender) {
  return BestAttackerWithin(defender, defender.staticData.viewRadius, 0);
}

TargetSelector::Targets TargetSelector::ScreeningTarget(const LogicMapObject& attacker) {
  // Four groups, of which only the best counts: a preferred kind far away beats any other next door.
  tempLogicMapObjectList_.clear();
  for (const auto& unit : units_.activeDefenderList) {
    if (unit->Is(CombatUnitEnum::Trap) || unit->Is(CombatUnitEnum::Wall)) continue;
    // Group 0 is preferred and near, 1 preferred and far, 2 other and near, 3 other and far.
    const int group =
        (attacker.IsPriorityTarget(*unit) ? 0 : 2) + (unit->IsWithin(attacker.Position(), kNearRange) ? 0 : 1);
    tempLogicMapObjectList_.emplace_back(KeyOf(group, *unit, attacker), unit.Get());
  }
  const std::span best(tempLogicMapObjectList_.begin(), std::min(tempLogicMapObjectList_.size(), kMaxCandidates));
  std::partial_sort(tempLogicMapObjectList_.begin(), tempLogicMapObjectList_.begin() + best.size(),
                    tempLogicMapObjectList_.end());

  targetList_.clear();
  for (const auto& [key, unit] : best) {
    // With groups 0, 0 and 2 among the best three, two units are returned. If there are none the
    // loop does not run, so front() is not touched.
    if (std::get<0>(key) == std::get<0>(best.front().first)) targetList_.push_back(unit);
  }
  return targetList_;
}

void TargetSelector::CorrectTheTarget(LogicOnceAttackRelate& relation) {
  const LogicMapObject& attacker = *relation.attacker;
  UnitList& secondary = relation.secondaryTagret;
  std::erase_if(secondary, [&](const auto& unit) {
    return unit->IsDead() || unit == relation.mainTarget || !attacker.Reaches(*unit);
  });
  // attackTarget counts the main target too, so 3 leaves room for two extras. The signed size
  // matters: with an attackTarget of 0 the limit is -1, which an unsigned comparison would turn
  // into a huge number.
  const auto isFull = [&] { return std::ssize(secondary) >= attacker.staticData.attackTarget - 1; };
  if (isFull()) return;

  // Preferred kinds first, then the others by kind.
  tempLogicMapObjectList_.clear();
  for (LogicMapObject* unit : GetEnemyUnitWithinRange(attacker.Position(), attacker.staticData.maxAttackDistance,
                                                      attacker.staticData.minAttackDistance, attacker.IsAttacker())) {
    // Distance counts only between units of equal rank, so a nearer unit of a later kind waits
    // behind a farther one of an earlier kind.
    const int rank = attacker.IsPriorityTarget(*unit) ? -1 : static_cast<int>(unit->staticData.combatUnitEnum);
    tempLogicMapObjectList_.emplace_back(KeyOf(rank, *unit, attacker), unit);
  }
  std::ranges::sort(tempLogicMapObjectList_);
  for (const auto& [key, unit] : tempLogicMapObjectList_) {
    if (isFull()) return;
    if (relation.mainTarget != unit && std::count(secondary.begin(), secondary.end(), unit) == 0) {
      secondary.push_back(unit->shared_from_this());
    }
  }
}
