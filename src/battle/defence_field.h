// The defender's side of a battle, laid out from the map's template and the server's record of the defence map alone,
// with nothing of the scene: the game fights the setup that it gives, and the server judges the same one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/battle_records.h"
#include "tables/records/map_template.h"

namespace data {
class DefensiveData;
}

class DefenceField {
 public:
  /// The template of every defence map, as the game ships it; empty when it is missing or damaged.
  static std::optional<MapDataCache> ReadTemplate();

  /// The template with the record laid over it, as the fight map shows it to the attacker: seals that the record has
  /// opened are open, the rest of the sealed land is empty. Without a record, the template as a fight level lays it.
  DefenceField(const MapDataCache& map, const data::DefensiveData* record);

  /// One cell of a map that was laid elsewhere: the own defence map, as it is shown.
  struct LaidCell {
    Point cell;
    bool land = false;
    bool cured = false;
    int objectId = 0;  ///< Anchored here; 0 for none.
    int onlyId = 0;
    int fixedOutPutOnlyId = 0;
    int sentinelCreatureId = 0;
    int fixedOutPutAmount = 0;
    std::int64_t fixedOutPutTimeStamp = 0;
  };
  DefenceField(int width, int height, const std::vector<LaidCell>& cells);

  /// The objects that fight, in the order of x * 1000 + y of their anchors: `BattleSetup::defenders`.
  const std::vector<DefendingObject>& Defenders() const { return defenders_; }
  /// Where attackers may not deploy: the cured land on and around every standing object but traps and ruins.
  const std::vector<Point>& ForbiddenCells() const { return forbidden_; }
  bool IsForbidden(Point cell) const;
  /// The cell under a point of the map, as the fight map finds it.
  static Point CellAt(Vec2 mapPoint);
  bool Contains(Point cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_; }
  /// The rectangle of the map's points that the land shown covers; empty for a map without land. The camera of a
  /// battle is held around it.
  Rect LandBounds() const { return landBounds_; }

 private:
  struct Object {
    int id = 0;
    int onlyId = 0;
    int fixedOutPutOnlyId = 0;  ///< The server's number; none for what the template alone lays.
    int sentinelCreatureId = 0;
    int fixedOutPutAmount = 0;
    std::int64_t fixedOutPutTimeStamp = 0;
  };
  struct Cell {
    bool land = false;
    bool cured = false;  ///< Unlocked and cured.
    int lock = 0;
    std::optional<Object> object;  ///< Anchored here.
  };

  Cell* At(Point cell);
  const Cell* At(Point cell) const;
  /// Puts the object on the cell unless it holds it already. False, and an empty cell, for an object that has no row
  /// or reaches off the map.
  bool Ensure(Point cell, int id, int onlyId);
  void LayTemplate(const MapDataCache& map);
  void LayRecord(const data::DefensiveData& record);
  /// The cells that the object covers, all of them on the map.
  std::vector<Point> FootprintOf(Point anchor, const Object& object) const;
  bool IsPurified(Point anchor, const Object& object) const;
  void Collect();

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;  ///< By x * height + y.
  std::vector<DefendingObject> defenders_;
  std::vector<Point> forbidden_;
  Rect landBounds_;
};
