/*
 * Hands out units with rising indices, files them in the lists of their side and tracks which cell
 * holds a living wall. Units are created, then placed and added; once the defenders are in, the
 * field is laid out around them and the walls are entered by cell. A death takes a unit from the
 * living and renews the walls' stamp if its wall stood there.
 */
#include "battle/battle_units.h"

#include <algorithm>
#include <atomic>

#include "base/debug.h"

namespace {

/// The cells around the outermost buildings that attackers may walk on.
constexpr int kFieldMargin = 4;

int IndexOf(const Ref<LogicMapObject>& unit) { return unit->index; }

/// The last stamp given, by all the battles that run at once.
std::atomic<std::uint64_t> lastWallsStamp = 0;

// Keeps the list sorted even when a unit with a lower index comes back, as the binary search in
// `GetLogicMapobject` requires.
void InsertByIndex(UnitList& list, const Ref<LogicMapObject>& unit) {
  list.insert(std::ranges::upper_bound(list, unit->index, {}, IndexOf), unit);
}

}  // namespace

CellArea CellArea::Including(Point cell) const {
  return {{std::min(min.x, cell.x), std::min(min.y, cell.y)}, {std::max(max.x, cell.x), std::max(max.y, cell.y)}};
}

BattleUnits::BattleUnits() { NoteWallChanged(); }

Ref<LogicMapObject> BattleUnits::GetOneLogicMapObject(int id, bool attacker) {
  return MakeRef<LogicMapObject>(id, attacker ? attackerIndex++ : defenderIndex++);
}

void BattleUnits::AddCombatUnit(const Ref<LogicMapObject>& unit, bool isNew, bool show) {
  unit->IsAttacker() ? AddAttacker(unit, isNew, show) : AddDefender(unit, isNew, show);
}

void BattleUnits::AddAttacker(const Ref<LogicMapObject>& unit, bool isNew, bool show) {
  if (std::ranges::count(activeAttackerList, unit) > 0) return;
  InsertByIndex(activeAttackerList, unit);
  if (isNew) InsertByIndex(attackerList, unit);
  if (show) addAttackList.push_back(unit);
}

// The living defenders are appended, so one that becomes active again goes to the end, whatever
// its index.
void BattleUnits::AddDefender(const Ref<LogicMapObject>& unit, bool isNew, bool show) {
  if (std::ranges::count(activeDefenderList, unit) > 0) return;
  activeDefenderList.push_back(unit);
  if (isNew) InsertByIndex(defenderList, unit);
  if (show) addDefenderList.push_back(unit);
}

void BattleUnits::RemoveDead(const LogicMapObject& unit) {
  if (std::erase(unit.IsAttacker() ? activeAttackerList : activeDefenderList, &unit) == 0) {
    Debug::LogError("未在现有容器中找到要移除的死亡单位！");
  }
  const Point cell = unit.runtimeData.pointGrid;
  // Only the wall that is noted on the cell is cleared; another unit that dies there leaves the
  // wall and the stamp alone.
  if (WallAt(cell) == &unit) {
    wallDict_[field_.IndexOf(cell)] = nullptr;
    NoteWallChanged();
  }
}

void BattleUnits::NoteWallChanged() { wallsStamp_ = ++lastWallsStamp; }

const Ref<LogicMapObject>& BattleUnits::GetLogicMapobject(int index) const {
  const UnitList& all = index >= LogicMapObject::kAttackerIndexOffset ? attackerList : defenderList;
  const auto found = std::ranges::lower_bound(all, index, {}, IndexOf);
  if (found == all.end() || (*found)->index != index) throw std::out_of_range(Format("No combat unit {0}", index));
  return *found;
}

void BattleUnits::LayOutField() {
  // Starting from a defender keeps the origin out of a field that lies far from it. Without
  // defenders, the field is the 9 by 9 cells around the origin.
  const Point first = defenderList.empty() ? Point{} : defenderList.front()->runtimeData.pointGrid;
  field_ = {first, first};
  for (const auto& unit : defenderList) field_ = field_.Including(unit->runtimeData.bottomGrid);
  field_ = field_.Widened(kFieldMargin);
  Debug::Log(Format("设定地图边界：{0};{1}", field_.min, field_.max));

  wallDict_.assign(field_.Count(), nullptr);
  for (const auto& unit : defenderList) {
    const Point cell = unit->runtimeData.pointGrid;
    if (unit->Is(CombatUnitEnum::Wall) && field_.Contains(cell)) wallDict_[field_.IndexOf(cell)] = unit;
  }
  NoteWallChanged();
}
