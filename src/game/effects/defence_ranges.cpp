/*
 * Works out which radii to show for an object and places the mark that shows them. Of goes through
 * the kinds in turn and the first match decides; Attach then uses that kind to find the centre.
 */
#include "game/effects/defence_ranges.h"

#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

std::optional<DefenceRanges> DefenceRanges::Of(const MapObject& object) {
  constexpr int kMortar = 4102;
  const MapObjectGameData& data = *object.Data();
  const auto ranges = [&](Kind kind, double outer, double inner = 0) {
    return DefenceRanges{kind, static_cast<float>(outer), static_cast<float>(inner), data.IsOfType(kMortar)};
  };
  if (!data.IsShowAttackRange()) return std::nullopt;
  // A sentry tower with a creature on it shows that creature's patrol radius. An empty one goes on
  // to the tests below.
  if (data.IsSentryTower() && data.sentryTowerMountMonsterId != 0) {
    return ranges(Kind::Patrol, TableDataMgr::GetSingleMonsterTableData(data.sentryTowerMountMonsterId)->patrolRadius);
  }
  // Without its table entry the object does not count as a tower here, and the search goes on.
  if (data.CombatUnitType() == CombatUnitEnum::Tower && data.towerTableData) {
    return ranges(Kind::Tower, data.towerTableData->attackDistance, data.towerTableData->innerRadius);
  }
  if (data.CombatUnitType() == CombatUnitEnum::Trap && data.trapTableData) {
    const TrapTableData& trap = *data.trapTableData;
    const double blast =
        trap.skillId.empty() ? 0 : TableDataMgr::GetSingleSkillTableData(trap.skillId.front())->skillRange;
    // The outer radius is where the trap is set off and the inner one is the range of its first
    // skill, or 0 without a skill. The inner may be the larger of the two.
    return ranges(Kind::Trap, trap.triggerRange, blast);
  }
  // For a creature, outer is how far it sees and inner how far it attacks.
  if (data.IsMonster()) return ranges(Kind::Monster, object.ViewRadius(), data.attackDistance);
  return std::nullopt;
}

void DefenceRanges::Attach(Node& mark, const MapObject& object) const {
  constexpr float kHalfCellHeight = 0.75f;
  const int cells = kind == Kind::Monster ? 0 : object.Data()->Area().x;
  mark.SetParent(object.GetNode());
  // A building's origin is the near corner of its footprint, so 3 cells put the mark 2.25 up. A
  // creature is marked at its own origin.
  mark.SetLocalPosition({0, static_cast<float>(cells) * kHalfCellHeight, 0});
  mark.SetLocalScale(1);
}
