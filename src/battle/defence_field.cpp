/*
 * Builds the defence map that a raid is fought on. The cells are laid from the template and then
 * from the player's record, or straight from a list of cells; after that a single pass over them
 * derives the bounds of the land, the cells where attackers may not land and the list of
 * defenders. The passes share `cells_` and must run in this order, because the record is judged
 * against the locks that the template left, and the last pass reads the finished objects. What
 * does not fit the map or has no table row is left out, so later steps may read an object's row
 * without checking it.
 */
#include "battle/defence_field.h"

#include <algorithm>
#include <map>

#include "base/debug.h"
#include "base/format.h"
#include "base/json.h"
#include "data.pb.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "schema/sorted_map.h"
#include "tables/object_ids.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr char kTemplateFile[] = "Defensive_Camp.json";
/// The scenery of the defence map, which the server keeps as it is laid.
constexpr int kDefenceScenery = 4803;
/// The land tile of every fight map, in map units.
constexpr float kIsoWidth = 3;
constexpr float kIsoHeight = 1.5f;

/// Column by column, as x * 1000 + y orders cells.
bool Before(Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

Ref<const MapObjectTableData> RowOf(int id) { return TableDataMgr::TryGetSingleMapObjectTableData(id); }

/// The footprint as the row gives it; none without both sides.
Point AreaOf(const MapObjectTableData& row) {
  return row.area.size() == 2 ? Point{row.area[0], row.area[1]} : Point::kZero;
}

/// Where the fight map puts an object's figure: the middle of its footprint, for a footprint longer than wide a
/// quarter of a cell aside. These are the map's own sums, float for float, so that the battle starts alike everywhere.
Vec2 MiddleOf(Point anchor, Point area) {
  // A footprint of 1 by 2 at the origin starts from (0, 1.5) and moves by (-0.75, -0.375) to
  // (-0.75, 1.125), halfway between the centres of its two cells. Without a footprint the height
  // term is negative, and the figure stands on the bottom corner of its cell.
  const auto x = static_cast<float>(anchor.x);
  const auto y = static_cast<float>(anchor.y);
  const Vec2 anchorCenter = Vec2(kIsoWidth / 2 * (x - y), kIsoHeight / 2 * (x + y)) + Vec2(0, kIsoHeight / 2);
  if (area.x > area.y) return anchorCenter;
  const Vec2 ofSquare = anchorCenter + Vec2(0, kIsoHeight / 2 * static_cast<float>(area.y - 1));
  return area.x == area.y ? ofSquare : ofSquare - Vec2(kIsoWidth, kIsoHeight) / 4.f;
}

/// The server stores a building by its kind; its level follows from the codex.
int DefenceObjectId(const data::DefensiveGridInfo& info, const data::DefensiveData& record) {
  const int baseId = static_cast<int>(info.griddata().baseid());
  const auto row = RowOf(baseId);
  const int type = row ? row->objectType : 0;
  const bool isWallLink = type == ObjectKind::ISWALLLINK_TYPE_X || type == ObjectKind::ISWALLLINK_TYPE_Y;
  const auto mapping = record.buildingmapping().find(baseId);
  const bool isMapped = mapping != record.buildingmapping().end();
  const int level = isMapped ? static_cast<int>(mapping->second.currentlevel()) : 0;

  // The order of these cases matters. A base camp takes its level from the codex even if it is not
  // marked as repaired, while any other unrepaired object keeps its bare id. A repaired one at
  // level 3 becomes `baseId` + 3; one that the codex lacks counts as level 1, except for the kinds
  // that have no levels here.
  if (type == ObjectKind::kBaseCamp) return isMapped ? ObjectIdOf(KindOfObject(baseId), level) : baseId;
  if (!info.griddata().repaired()) return baseId;
  if (isMapped) return baseId + level;
  if (isWallLink || type == kDefenceScenery || type == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) return baseId;
  return baseId + 1;
}

bool IsSentryTower(const MapObjectTableData& row) {
  return (row.defensiveType & static_cast<int>(CombatUnitEnum::Sentry)) != 0;
}

bool KeepsAttackersAway(const MapObjectTableData& row) {
  return row.defensiveType != static_cast<int>(CombatUnitEnum::Trap) &&
         row.objectType != ObjectKind::RUIN_NON_DEFENSIVE_BUILDING &&
         row.objectIdentification != static_cast<int>(ObjectIdentification::Ruins);
}

}  // namespace

// Nothing if the file cannot be read or its text does not parse.
std::optional<MapDataCache> DefenceField::ReadTemplate() {
  const auto text = Files::TryRead(Folders::Assets() / "Map" / kTemplateFile);
  return text ? TryFromJson<MapDataCache>(*text) : std::nullopt;
}

DefenceField::DefenceField(const MapDataCache& map, const data::DefensiveData* record)
    : width_(map.width), height_(map.height) {
  // A size out of range leaves a field of no cells instead of failing. The upper bound also keeps
  // y below 1000, so that x * 1000 + y is different for each cell.
  if (width_ <= 0 || height_ <= 0 || width_ > 1000 || height_ > 1000) {
    width_ = height_ = 0;
    return;
  }
  cells_.resize(static_cast<std::size_t>(width_) * height_);
  LayTemplate(map);
  if (record) LayRecord(*record);
  Collect();
}

DefenceField::DefenceField(int width, int height, const std::vector<LaidCell>& cells) : width_(width), height_(height) {
  if (width_ <= 0 || height_ <= 0 || width_ > 1000 || height_ > 1000) {
    width_ = height_ = 0;
    return;
  }
  cells_.resize(static_cast<std::size_t>(width_) * height_);
  for (const LaidCell& laid : cells) {
    Cell* cell = At(laid.cell);
    if (!cell) continue;
    cell->land = laid.land;
    cell->cured = laid.cured;
    // The land above is kept even if the object is dropped. `FootprintOf` and `Collect`
    // dereference the row, so no object without one may be stored.
    if (laid.objectId < 1 || !RowOf(laid.objectId)) continue;
    cell->object = Object{.id = laid.objectId,
                          .onlyId = laid.onlyId,
                          .fixedOutPutOnlyId = laid.fixedOutPutOnlyId,
                          .sentinelCreatureId = laid.sentinelCreatureId,
                          .fixedOutPutAmount = laid.fixedOutPutAmount,
                          .fixedOutPutTimeStamp = laid.fixedOutPutTimeStamp};
  }
  Collect();
}

// Null off the map. The cells are stored column by column, so y is the index that runs fastest.
DefenceField::Cell* DefenceField::At(Point cell) {
  return Contains(cell) ? &cells_[static_cast<std::size_t>(cell.x) * height_ + cell.y] : nullptr;
}

const DefenceField::Cell* DefenceField::At(Point cell) const {
  return Contains(cell) ? &cells_[static_cast<std::size_t>(cell.x) * height_ + cell.y] : nullptr;
}

Point DefenceField::CellAt(Vec2 mapPoint) {
  // From a common denominator, so that the corner of a cell lands exactly on it.
  const Vec2 scaled{mapPoint.x * kIsoHeight, mapPoint.y * kIsoWidth};
  // The corner (1.5, 0.75) scales to (2.25, 2.25); the sum 4.5 and the difference 0, over 4.5,
  // give the cell (1, 0).
  return Point::Floor(Vec2(scaled.y + scaled.x, scaled.y - scaled.x) / (kIsoWidth * kIsoHeight));
}

// Relies on `Collect` having sorted the cells by this same order.
bool DefenceField::IsForbidden(Point cell) const { return std::ranges::binary_search(forbidden_, cell, Before); }

// Makes the cell hold this object and tells whether it does; the cell must be on the map. Any
// other object there is removed first, so an id below 1, a missing row or a footprint that does
// not fit leaves the cell empty.
bool DefenceField::Ensure(Point point, int id, int onlyId) {
  Cell& cell = *At(point);
  // An object that is already there keeps what the template gave it, such as its sentry's
  // creature.
  if (id >= 1 && cell.object && cell.object->id == id && cell.object->onlyId == onlyId) return true;
  cell.object.reset();
  const auto row = id >= 1 ? RowOf(id) : nullptr;
  if (!row) {
    if (id >= 1) Debug::LogError(Format("The map object {0} has no row and is left out", id));
    return false;
  }
  const Point area = AreaOf(*row);
  // The footprint grows from the anchor towards higher x and y, so its far corner decides: 3 by 3
  // at (5, 5) needs (7, 7) to be on the map.
  if (area != Point::kZero && !Contains(point + area - Point::kOne)) {
    Debug::LogError(Format("The map object {0} at {1} reaches off the map and is left out", id, point));
    return false;
  }
  Object& object = cell.object.emplace(Object{.id = id, .onlyId = onlyId});
  if (const auto output = TableDataMgr::TryGetSingleTimeEventTableData(id)) {
    object.fixedOutPutAmount = TruncToInt(output->outputCount.value_or(Range{}).max);
  }
  return true;
}

void DefenceField::LayTemplate(const MapDataCache& map) {
  std::map<int, int> counts;
  // The last entry at the point wins, and a point that is not listed gets 1.
  const auto listedOnlyId = [&map](Point point) {
    int onlyId = 1;
    for (const DefensiveClassData& entry : map.defensiveList) {
      if (Vec2(entry.x, entry.y) == point.ToVec2()) onlyId = entry.onlyId;
    }
    return onlyId;
  };
  for (const MapGridGameData& record : map.dataList) {
    const Point point{record.x, record.y};
    Cell* cell = At(point);
    if (!cell) {
      Debug::LogError(Format("The cell {0} is off the map and is left out", point));
      continue;
    }
    cell->lock = record.lk;
    cell->cured = record.lk < 1 && record.ld != 0 && record.rot < 1;
    cell->land = record.ld >= 1;
    if (!record.HasEntity() || !Ensure(point, record.id, 0)) continue;
    Object& object = *cell->object;
    // Without a list, objects of one id are numbered from 1 in the order of the data: three alike
    // get 1, 2 and 3.
    object.onlyId = map.defensiveList.empty() ? ++counts[record.id] : listedOnlyId(point);
    if (!IsSentryTower(*RowOf(object.id))) continue;
    for (const SentryTowerClassData& entry : map.stList) {
      if (Point{entry.x, entry.y} == point) object.sentinelCreatureId = entry.monsterId;
    }
  }
}

void DefenceField::LayRecord(const data::DefensiveData& record) {
  // Taken before the loop below, which resets the locks of the cells that the record names.
  std::vector<bool> locked(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell& cell = cells_[i];
    // As the template lays it: sealed, or without land.
    locked[i] = !cell.cured && (cell.lock >= 1 || !cell.land);
  }
  // The order of the keys makes the result the same on every run, also if two entries name one
  // cell.
  for (const auto& [key, info] : Schema::SortedByKey(record.gridmap())) {
    const Point point{static_cast<int>(info.coordinate().x()), static_cast<int>(info.coordinate().y())};
    Cell* cell = At(point);
    if (!cell) {
      Debug::LogError(Format("The cell {0} is off the map and is left out", point));
      continue;
    }
    // Must be read before the lock is reset. With 3 unlocked, a cell of lock 2 opens and one of
    // lock 4 does not; a cell without a lock has nothing to open.
    const bool unlocked = cell->lock >= 1 && std::cmp_greater_equal(record.unlockfoggyid(), cell->lock);
    cell->lock = 0;
    const data::DefensiveGridData& laid = info.griddata();
    // A base id of 0 means that nothing stands here, and `Ensure` then removes what the template
    // laid.
    const int id = laid.baseid() == 0 ? 0 : DefenceObjectId(info, record);
    if (Ensure(point, id, static_cast<int>(laid.onlyid()))) {
      Object& object = *cell->object;
      object.onlyId = object.fixedOutPutOnlyId = static_cast<int>(laid.onlyid());
      if (TableDataMgr::TryGetSingleTimeEventTableData(object.id)) {
        // Despite their names, these are the amount that waits and the end of the charge.
        object.fixedOutPutAmount = static_cast<int>(laid.losses());
        object.fixedOutPutTimeStamp = laid.starttime();
      }
      // Without a creature in the record, the one from the template stays if `Ensure` kept the
      // object.
      if (IsSentryTower(*RowOf(object.id)) && laid.has_sentrymonster()) {
        object.sentinelCreatureId = static_cast<int>(laid.sentrymonster().id());
      }
    }
    if (unlocked) {
      cell->cured = true;
      // Only cells that the record names get here, so a sealed cell that it does not mention stays
      // hidden whatever has been unlocked.
      locked[static_cast<std::size_t>(point.x) * height_ + point.y] = false;
    }
  }
  // Another player is shown nothing of the land that is still sealed.
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (locked[i]) cells_[i] = Cell{};
  }
}

// An object without a usable area takes up its anchor alone, and cells beyond the map are dropped,
// so `At` is never null for the result.
std::vector<Point> DefenceField::FootprintOf(Point anchor, const Object& object) const {
  const Point area = AreaOf(*RowOf(object.id));
  const Point size = area.x < 1 || area.y < 1 ? Point::kOne : area;
  std::vector<Point> cells;
  for (int dx = 0; dx < size.x; ++dx) {
    for (int dy = 0; dy < size.y; ++dy) {
      if (Contains(anchor + Point{dx, dy})) cells.push_back(anchor + Point{dx, dy});
    }
  }
  return cells;
}

// One uncured cell under the footprint is enough to keep the whole object out of the battle.
bool DefenceField::IsPurified(Point anchor, const Object& object) const {
  return std::ranges::all_of(FootprintOf(anchor, object), [this](Point cell) { return At(cell)->cured; });
}

void DefenceField::Collect() {
  std::optional<Rect> land;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      if (!At({x, y})->land) continue;
      // The diamond of the cell, from its bottom corner.
      const Vec2 bottom(kIsoWidth / 2 * static_cast<float>(x - y), kIsoHeight / 2 * static_cast<float>(x + y));
      const Rect cell{bottom - Vec2(kIsoWidth / 2, 0), bottom + Vec2(kIsoWidth / 2, kIsoHeight)};
      // The first cell starts the bounds; a default rectangle in its place would be joined to
      // them. All land counts here, cured or not.
      land = land ? land->Union(cell) : cell;
    }
  }
  landBounds_ = land.value_or(Rect{});
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      const Point anchor{x, y};
      const Cell& cell = *At(anchor);
      if (!cell.object || !IsPurified(anchor, *cell.object)) continue;
      const Object& object = *cell.object;
      const MapObjectTableData& row = *RowOf(object.id);
      // Comes before the check for defenders, because an object that takes no part in the fight
      // can still keep attackers from landing beside it.
      if (KeepsAttackersAway(row)) {
        for (const Point own : FootprintOf(anchor, object)) {
          for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
              // The ring around each footprint cell overlaps those of its neighbours, so cells are
              // entered repeatedly. On open land, 3 by 3 cells forbid 5 by 5.
              const Point near = own + Point{dx, dy};
              const Cell* around = At(near);
              if (around && around->land && around->cured) forbidden_.push_back(near);
            }
          }
        }
      }
      if (row.defensiveType == static_cast<int>(CombatUnitEnum::None)) continue;
      const Vec2 middle = MiddleOf(anchor, AreaOf(row));
      // The logic point is the cell under the figure, not the anchor: 3 by 3 at (0, 0) has its
      // middle at (0, 2.25), which lies in the cell (1, 1).
      defenders_.push_back({.id = object.id,
                            .onlyId = object.fixedOutPutOnlyId,
                            .name = Format("{0}_{1}", anchor.ToString(), object.id),
                            .logicPoint = CellAt(middle),
                            .staticPos = anchor,
                            .logicPosition = middle,
                            .sentinelCreatureId = object.sentinelCreatureId,
                            .fixedOutPutAmount = object.fixedOutPutAmount,
                            .fixedOutPutTimeStamp = object.fixedOutPutTimeStamp});
    }
  }
  // `unique` drops only neighbouring duplicates, so the sort must come first.
  std::ranges::sort(forbidden_, Before);
  forbidden_.erase(std::ranges::unique(forbidden_).begin(), forbidden_.end());
}
