// The units of both sides, the walls among them by cell, and the rectangle that they fight in.
#pragma once

#include <vector>

#include "base/ref.h"
#include "battle/logic_map_object.h"

using UnitList = std::vector<Ref<LogicMapObject>>;

/// A rectangle of cells, both corners included, with a number for each of them.
struct CellArea {
  Point min;
  Point max;

  int Width() const { return max.x - min.x + 1; }
  int Count() const { return Width() * (max.y - min.y + 1); }
  bool Contains(Point cell) const { return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y; }
  int IndexOf(Point cell) const { return (cell.y - min.y) * Width() + cell.x - min.x; }
  CellArea Including(Point cell) const;
  CellArea Widened(int margin) const { return {min - Point{margin, margin}, max + Point{margin, margin}}; }
};

/// A dead unit stays in `all` until the battle is cleared, so whatever refers to it can still read it.
struct BattleSide {
  UnitList all;      ///< By index.
  UnitList active;   ///< The living: attackers by index, defenders in the order they came.
  UnitList unshown;  ///< Those that no frame has announced yet.
  int made = 0;
};

class BattleUnits {
 public:
  /// A unit with the next index of its side. The caller places it and adds it.
  Ref<LogicMapObject> GetOneLogicMapObject(int id, bool attacker);
  /// A unit that is not new only becomes active again.
  void AddCombatUnit(const Ref<LogicMapObject>& unit, bool isNew, bool show);
  void RemoveDead(const LogicMapObject& unit);
  /// Dead ones too. Throws for an index that the battle does not have.
  const Ref<LogicMapObject>& GetLogicMapobject(int index) const;

  /// Fixes the field around the defenders added so far, and notes their walls.
  void LayOutField();
  const CellArea& Field() const { return field_; }
  /// The living wall on a cell, or null.
  LogicMapObject* WallAt(Point cell) const {
    return field_.Contains(cell) ? walls_[field_.IndexOf(cell)].Get() : nullptr;
  }
  LogicMapObject* WallAt(Vec2 position) const { return WallAt(BattleSpace::GetThePointByCalculatePosition(position)); }

  BattleSide attackers;
  BattleSide defenders;

 private:
  CellArea field_;
  UnitList walls_{1};
};
