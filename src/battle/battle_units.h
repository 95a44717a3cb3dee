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

class BattleUnits {
 public:
  BattleUnits();
  /// A unit with the next index of its side. The caller places it and adds it.
  Ref<LogicMapObject> GetOneLogicMapObject(int id, bool attacker);
  /// A unit that is not new only becomes active again.
  void AddCombatUnit(const Ref<LogicMapObject>& unit, bool isNew, bool show);
  /// Takes a dead unit out of the living, and a wall off its cell.
  void RemoveDead(const LogicMapObject& unit);
  /// Dead ones too. Throws for an index that the battle does not have.
  const Ref<LogicMapObject>& GetLogicMapobject(int index) const;

  /// Fixes the field around the defenders added so far, and notes their walls.
  void LayOutField();
  const CellArea& Field() const { return field_; }
  /// The living wall on a cell, or null.
  LogicMapObject* WallAt(Point cell) const {
    return field_.Contains(cell) ? wallDict_[field_.IndexOf(cell)].Get() : nullptr;
  }
  LogicMapObject* WallAt(Vec2 position) const { return WallAt(BattleSpace::GetThePointByCalculatePosition(position)); }
  /// Changes whenever a wall is harmed, falls or is laid, and differs from that of every other battle: what a search of
  /// a walk found holds while it stays the same.
  std::uint64_t WallsStamp() const { return wallsStamp_; }
  void NoteWallChanged();

  // A dead unit stays in the lists of all until the battle is cleared, so whatever refers to it can still read it.
  // Those lists are by index, which is dense, and so serve to look a unit up by its index too.

  UnitList attackerList;                                     ///< By index.
  UnitList activeAttackerList;                               ///< The living, by index.
  UnitList addAttackList;                                    ///< Those that no frame has announced yet.
  int attackerIndex = LogicMapObject::kAttackerIndexOffset;  ///< The next attacker's.
  UnitList defenderList;                                     ///< In the order they came, which is by index.
  UnitList activeDefenderList;                               ///< The living, in the order they came.
  UnitList addDefenderList;
  int defenderIndex = 0;

 private:
  void AddAttacker(const Ref<LogicMapObject>& unit, bool isNew, bool show);
  void AddDefender(const Ref<LogicMapObject>& unit, bool isNew, bool show);

  CellArea field_;
  UnitList wallDict_{1};  ///< The living walls, by the number of their cell in the field.
  std::uint64_t wallsStamp_ = 0;
};
