// The objects of the camp, on its cells and afloat, and their stocks.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace Camp {
namespace {

// How many cells back AnchorOver looks along each axis, offsets 0 to 3. An object of the tables
// that is wider than this would not be found from its far cells: one 5 wide, anchored at x 10, is
// missed from x 14.
constexpr uint32_t kLargestFootprint = 4;
constexpr float kHalfCellWidth = 1.5f;
constexpr float kHalfCellHeight = 0.75f;

/// The den grows with the player's level, which the client may learn of a moment after the server.
bool IsSameObject(int stored, int named) {
  return stored == named || (KindOfObject(stored) == ObjectKind::ObjectType_BiologicalNest &&
                             KindOfObject(named) == ObjectKind::ObjectType_BiologicalNest);
}

data::FlyObjectInfo FlyingOver(const data::Coordinate& cell, const data::MapObjectData& object) {
  const auto x = static_cast<float>(cell.x());
  const auto y = static_cast<float>(cell.y());
  data::FlyObjectInfo flying;
  flying.mutable_coordinate()->set_x(static_cast<int>(kHalfCellWidth * (x - y)));
  flying.mutable_coordinate()->set_y(static_cast<int>(kHalfCellHeight * (x + y)));
  *flying.mutable_obj() = object;
  return flying;
}

/// The festival and the glory pass keep their own currencies, which never come out of an object.
bool IsGainable(int id) {
  return data::Variable_IsValid(id) && id != data::VariableNil && id != data::VariableFestivalActivityCoin &&
         id != data::VariableDailyGloryPoint;
}

}  // namespace

data::Coordinate CoordinateOf(int x, int y) {
  data::Coordinate coordinate;
  coordinate.set_x(x);
  coordinate.set_y(y);
  return coordinate;
}

// Reads the numbers as x, y, x, y. An odd one at the end is dropped: 3, 4, 5 gives the one cell
// (3, 4).
std::vector<data::Coordinate> CellsOf(const std::vector<int>& pairs) {
  std::vector<data::Coordinate> cells;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) cells.push_back(CoordinateOf(pairs[i], pairs[i + 1]));
  return cells;
}

// The anchor is the corner with the lowest x and y, and the area extends upwards from it: 2 by 3
// at (10, 20) covers six cells, up to (11, 22). A row that names no full area takes the anchor
// alone.
std::vector<data::Coordinate> FootprintOf(int objectId, const data::Coordinate& anchor) {
  const auto& area = RowOf(objectId).area;
  if (area.size() < 2) return {anchor};
  std::vector<data::Coordinate> cells;
  for (int x = 0; x < area[0]; ++x) {
    for (int y = 0; y < area[1]; ++y) cells.push_back(CoordinateOf(anchor.x() + x, anchor.y() + y));
  }
  return cells;
}

// The reference outlives the local handle, so it relies on the tables keeping their rows while the
// server runs.
const MapObjectTableData& RowOf(int objectId) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(objectId);
  Require(row, network::StatusIdNotExist);
  return *row;
}

// Width and height are exclusive bounds. A place outside them and a cell that the camp does not
// have are refused alike, so callers need no check for null.
data::GridInfo& CellAt(const User& user, const data::Coordinate& at) {
  const data::MapSize& size = user.CampFieldToRead(data::CampData::kMapSizeFieldNumber).mapsize();
  data::GridInfo* cell =
      at.x() < size.width() && at.y() < size.height() ? user.CampCell(CellKey(at.x(), at.y())) : nullptr;
  Require(cell != nullptr, network::StatusIndexNotFound);
  return *cell;
}

// Only the anchor's cell stores an object, so this walks back from the given cell and asks of each
// object met whether its footprint reaches here. From (7, 5), a 2 by 2 object anchored at (6, 4)
// is found at dx 1, dy 1. The loops stop at coordinate 0, below which the subtraction must not go.
// Null means that nothing covers the cell; a cell outside the camp is refused by CellAt.
data::GridInfo* AnchorOver(const User& user, const data::Coordinate& at) {
  const auto isAt = [&at](const data::Coordinate& cell) { return cell.x() == at.x() && cell.y() == at.y(); };
  for (uint32_t dx = 0; dx < kLargestFootprint && dx <= at.x(); ++dx) {
    for (uint32_t dy = 0; dy < kLargestFootprint && dy <= at.y(); ++dy) {
      data::GridInfo& cell = CellAt(user, CoordinateOf(at.x() - dx, at.y() - dy));
      if (cell.entity().id() && std::ranges::any_of(FootprintOf(cell.entity().id(), cell.coordinate()), isAt))
        return &cell;
    }
  }
  return nullptr;
}

data::MapObjectData& ObjectAt(const User& user, const data::CoordinateData& at) {
  data::MapObjectData& object = *CellAt(user, at.coordinate()).mutable_entity();
  // An empty cell has id 0, so a report that names 0 would match it without the first test.
  Require(at.id() != 0 && IsSameObject(object.id(), at.id()), network::StatusSourceObjError);
  return object;
}

data::MapObjectData Lift(const User& user, const data::CoordinateData& at) {
  // The exchange leaves an empty entity, whose id 0 is what Put takes for a free cell. Unlike
  // Move, this also has the object forgotten, for it leaves the camp's cells.
  data::MapObjectData object = std::exchange(ObjectAt(user, at), {});
  Forget(user, object);
  return object;
}

void Put(const User& user, const data::Coordinate& at, data::MapObjectData object) {
  data::GridInfo& cell = CellAt(user, at);
  Require(cell.entity().id() == 0, network::StatusDestObjError);
  *cell.mutable_entity() = std::move(object);
}

void Move(const User& user, const List<network::MoveObject>& moves) {
  // Everything is lifted before anything is put down, so objects may swap cells or move into one
  // that another leaves in the same report; in a single pass, Put would find the target still
  // taken. The same object named twice is refused, since its cell is empty the second time.
  std::vector<data::MapObjectData> lifted;
  // What moves keeps its place in the ledger, so that a move starts no recharge again.
  for (const network::MoveObject& move : moves) lifted.push_back(std::exchange(ObjectAt(user, move.before()), {}));
  for (int i = 0; i < moves.size(); ++i) Put(user, moves[i].after().coordinate(), std::move(lifted[i]));
}

// Holds the counters that came with an object to what its tables allow: with at most 5 taps, 9
// becomes 5 and -2 becomes 0. Lower counts stand, unlike in Fresh. Without a tap or time row, that
// counter falls to 0.
data::MapObjectData Bounded(data::MapObjectData object) {
  const int id = static_cast<int>(object.id());
  const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id);
  object.set_lefttapcount(std::clamp(object.lefttapcount(), 0, tap ? MostOf(tap->clickTimes) : 0));
  // A negative count in the table sets no bound here, nor does a missing row; clamping to an upper
  // end below 0 would be undefined.
  if (const auto spawn = TableDataMgr::TryGetSingleSpawnEventTableData(id); spawn && spawn->spawnCount >= 0)
    object.set_leftspawncount(std::clamp(object.leftspawncount(), 0, spawn->spawnCount));
  if (const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id); harvest && harvest->harvestCount >= 0)
    object.set_leftcollectcount(std::clamp(object.leftcollectcount(), 0, harvest->harvestCount));
  const auto timed = TableDataMgr::TryGetSingleTimeEventTableData(id);
  const auto mostReady = static_cast<uint32_t>(timed ? MostOf(timed->outputCount) : 0);
  object.mutable_fixedoutput()->set_leftcount(std::min(object.fixedoutput().leftcount(), mostReady));
  return object;
}

// Whatever counters the object came with are overwritten with full ones, or 0 where it has no row
// for them. Its id, only id and stock stay as they came.
data::MapObjectData Fresh(data::MapObjectData object) {
  const int id = static_cast<int>(object.id());
  const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id);
  object.set_lefttapcount(tap ? MostOf(tap->clickTimes) : 0);
  const auto spawn = TableDataMgr::TryGetSingleSpawnEventTableData(id);
  object.set_leftspawncount(spawn ? spawn->spawnCount : 0);
  const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id);
  object.set_leftcollectcount(harvest ? harvest->harvestCount : 0);
  const auto timed = TableDataMgr::TryGetSingleTimeEventTableData(id);
  object.mutable_fixedoutput()->set_leftcount(static_cast<uint32_t>(timed ? MostOf(timed->outputCount) : 0));
  return object;
}

void Add(const User& user, const network::ObjectInfo& added) {
  const data::MapObjectData object = Fresh(added.object());
  const data::Coordinate& cell = added.coordinate().coordinate();
  const MapObjectTableData& row = RowOf(object.id());
  // A new object holds nothing, but for the one item that a special ball offers.
  const bool offers = row.limitedTimePaidObject && object.stock_size() == 1 && object.stock().begin()->second == 1;
  Require(object.stock().empty() || offers, network::StatusObjectStockError);
  // The order matters: a monster is kept as a monster even if its row is also detached from the
  // grid. Of the other detached objects, those whose row says `save` go into the saved game's
  // flying objects, and the rest are only noted as afloat.
  if (IsMonster(row))
    AddMonster(user, NewMonster(row.id, object.onlyid()));
  else if (!row.detachGrid) {
    Put(user, cell, object);
    Made(user, object);
  } else if (row.save)
    SetFlying(user, FlyingOver(cell, object));
  else
    NoteAfloat(user, object);
  Discover(user, row.id);
}

void Add(const User& user, const List<network::ObjectInfo>& added) {
  for (const network::ObjectInfo& object : added) Add(user, object);
}

void SetFlying(const User& user, const data::FlyObjectInfo& flying) {
  Require(RowOf(flying.obj().id()).detachGrid, network::StatusAddObjectError);
  // Two maps deep, by the object's id and then its only id, so setting the same object again
  // replaces its entry.
  auto& byId = *user.CampField<&data::CampData::mutable_flyobjectdata>().mutable_flyobject();
  (*byId[flying.obj().id()].mutable_flycatemap())[flying.obj().onlyid()] = flying;
}

void RemoveFlying(const User& user, const data::MapObjectData& object) {
  auto& byId = *user.CampField<&data::CampData::mutable_flyobjectdata>().mutable_flyobject();
  byId[object.id()].mutable_flycatemap()->erase(object.onlyid());
  // The look-up above creates an empty entry for an id that had none; this removes it again, as it
  // does one whose last object has gone.
  if (byId[object.id()].flycatemap().empty()) byId.erase(object.id());
}

void AddBall(const User& user, const data::FloatingInfo& ball) {
  if (ball.list().empty()) return;
  auto& balls = *user.CampField<&data::CampData::mutable_floating>().mutable_fromclient();
  // Checked before the assignment, which would otherwise overwrite a ball already kept under that
  // id.
  Require(!ball.isserver() && !balls.contains(ball.floatingonlyid()), network::StatusAddFloatingError);
  balls[ball.floatingonlyid()] = ball;
}

void AddToStock(Stock& stock, const List<data::CommonItem>& items) {
  for (const data::CommonItem& item : items) {
    // Looking the item up would leave an entry of 0 in the stock, which Add would then no longer
    // see as empty.
    if (item.count() == 0) continue;
    // Summed in 64 bits so that an overflow shows: 4294967290 held and 10 more make 4294967300,
    // which is refused instead of wrapping to 4.
    const uint64_t held = uint64_t{stock[item.id()]} + static_cast<uint64_t>(item.count());
    Require(held <= std::numeric_limits<uint32_t>::max(), network::StatusObjectStockError);
    stock[item.id()] = static_cast<uint32_t>(held);
  }
}

void TakeFromStock(Stock& stock, int itemId) {
  Require(stock[itemId] > 0, network::StatusObjectStockError);
  // The entry goes with its last item, so that an emptied stock counts as empty.
  if (--stock[itemId] == 0) stock.erase(itemId);
}

void ReleaseLooseItems(const User& user, Stock& stock) {
  // Walks a copy, since the loop erases from the stock itself. A currency is credited to the
  // player and erased. Monsters, objects of the grid and ids without a row stay in the stock;
  // other detached objects are erased with nothing credited here.
  for (const auto& [id, count] : Stock(stock)) {
    const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
    if (IsGainable(id))
      user.Add(static_cast<data::Variable>(id), count);
    else if (!row || !row->detachGrid || IsMonster(*row))
      continue;
    stock.erase(id);
  }
}

}  // namespace Camp
