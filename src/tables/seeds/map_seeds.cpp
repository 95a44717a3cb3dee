/*
 * Turns a map template into the encoded protobuf records of a camp or a defence map. MakeCampSeed
 * and MakeDefenceSeed both walk the cells in list order, store each under KeyOf and finish in
 * Encode. Camp objects get their counts from SetStartingState, while defence objects get a
 * repaired flag and, on request, a building level. NumberObjects gives the defence numbering
 * without the record, so it and MakeDefenceSeed must skip the same cells.
 */
#include "tables/seeds/map_seeds.h"

#include <algorithm>
#include <map>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "data.pb.h"
#include "tables/table_data_mgr.h"

namespace MapSeeds {
namespace {

using namespace TableDataMgr;

// Cell (12, 34) gets the key 12034. This needs y below 1000: (1, 1000) and (2, 0) would both be
// 2000.
constexpr int kCellKeyStride = 1000;
/// Objects made in play are numbered from this far above those of the template.
constexpr int kReservedOnlyIds = 10000;

/// The cells are a map: written in the order of their keys, so that the same map always gives the same bytes.
std::string Encode(const google::protobuf::MessageLite& record) {
  std::string bytes;
  {
    // The inner block destroys both streams before `bytes` is returned. The coded stream gives
    // back its unused buffer only then, and until that moment the string can end in bytes that are
    // no part of the record.
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    record.SerializeToCodedStream(&output);
  }
  return bytes;
}

uint32_t KeyOf(const MapGridGameData& cell) { return cell.x * kCellKeyStride + cell.y; }

void SetCoordinate(data::Coordinate& coordinate, const MapGridGameData& cell) {
  coordinate.set_x(cell.x);
  coordinate.set_y(cell.y);
}

void SetSize(data::MapSize& size, const MapDataCache& map) {
  size.set_width(map.width);
  size.set_height(map.height);
}

data::GridState StateOf(const MapGridGameData& cell) {
  // Sea and sealed ground count as locked whatever their rot is, so this test comes first. An open
  // land cell with rot 3 is unlocked and dead.
  if (cell.ld < 1 || cell.lk != 0) return data::GridStateLocked;
  return cell.rot < 1 ? data::GridStateUnlockAndCured : data::GridStateUnlockAndDead;
}

// A missing range counts as 0, and a fraction in `max` is cut off.
int Largest(const Nullable<Range>& range) { return range ? static_cast<int>(range->max) : 0; }

// Kind 0 never matches, even if an item type has 0 as its mapObjectType.
bool IsBuildingKind(int kind) {
  return kind != 0 && std::ranges::any_of(GetAllItemTypeTableData(),
                                          [kind](const auto& type) { return type->mapObjectType == kind; });
}

/// The base camp has no level 0, so it goes by its first level.
int BaseIdOf(int kind) { return ObjectIdOf(kind, kind == ObjectKind::kBaseCamp ? 1 : 0); }

}  // namespace

void SetStartingState(data::MapObjectData& object, int id) {
  constexpr int kCountsOnlineTime = 1;
  // The object's own row must exist. The tap, spawn, harvest and stock rows are optional, and
  // without one its count stays unset.
  const auto row = GetSingleMapObjectTableData(id);
  object.set_status(row->initLock ? data::MapObjectStatusLocked : data::MapObjectStatusNormal);
  if (const auto tap = TryGetSingleTapEventTableData(id)) object.set_lefttapcount(Largest(tap->clickTimes));
  if (const auto spawn = TryGetSingleSpawnEventTableData(id)) object.set_leftspawncount(spawn->spawnCount);
  if (const auto harvest = TryGetSingleHarvestEventTableData(id)) object.set_leftcollectcount(harvest->harvestCount);
  if (const auto stock = TryGetSingleTimeEventTableData(id)) {
    object.mutable_fixedoutput()->set_leftcount(Largest(stock->outputCount));
  }
  const auto death = TryGetSingleNaturalDeathTableData(id);
  // A lifetime is stored only for a limited-time paid object whose death row counts online time.
  if (row->limitedTimePaidObject && death && death->recordTimeType == kCountsOnlineTime) {
    object.mutable_deletetime()->set_onlinetime(Largest(death->liveTime));
  }
}

std::string MakeCampSeed(const MapDataCache& map) {
  data::CampData camp;
  SetSize(*camp.mutable_mapsize(), map);
  auto& cells = *camp.mutable_griddata()->mutable_grid();
  std::map<int, int> countById;
  for (const MapGridGameData& cell : map.dataList) {
    data::GridInfo& info = cells[KeyOf(cell)];
    SetCoordinate(*info.mutable_coordinate(), cell);
    info.set_state(StateOf(cell));
    info.set_deadlevel(cell.rot);
    info.set_lockid(cell.lk);

    data::MapObjectData& object = *info.mutable_entity();
    // Asking for the mutable message is enough to create it, so empty cells also carry an entity
    // with an empty delete time.
    object.mutable_deletetime();
    if (cell.id <= 0) continue;
    object.set_id(cell.id);
    // Numbers run per id: two objects 501 get 1 and 2, and the first object 502 gets 1 again.
    object.set_onlyid(++countById[cell.id]);
    SetStartingState(object, cell.id);
  }
  return Encode(camp);
}

std::string MakeDefenceSeed(const MapDataCache& map, Buildings buildings) {
  data::DefensiveData defence;
  SetSize(*defence.mutable_size(), map);
  int count = 0;
  for (const MapGridGameData& cell : map.dataList) {
    data::DefensiveGridInfo& info = (*defence.mutable_gridmap())[KeyOf(cell)];
    SetCoordinate(*info.mutable_coordinate(), cell);
    data::DefensiveGridData& object = *info.mutable_griddata();
    // The coordinate and the grid data are already made at this point, so an empty cell is still
    // part of the record.
    if (cell.id <= 0) continue;

    const auto row = GetSingleMapObjectTableData(cell.id);
    const bool isRuin = row->objectIdentification == static_cast<int>(ObjectIdentification::Ruins);
    // A ruin starts unrepaired, except one of the base camp kind.
    object.set_repaired(!isRuin || KindOfObject(cell.id) == ObjectKind::kBaseCamp);
    object.set_onlyid(++count);
    object.set_baseid(cell.id);
    // A ruin must not enter the mapping: its level 0 would replace that of the finished buildings of its kind.
    if (buildings == Buildings::ByKind && !isRuin && IsBuildingKind(row->objectType)) {
      object.set_baseid(BaseIdOf(row->objectType));
      // Buildings of one kind share this entry, so the last one in cell order sets the level.
      data::BuildingMappingData& mapping = (*defence.mutable_buildingmapping())[object.baseid()];
      mapping.set_currentlevel(row->level);
      mapping.set_mappinglevel(row->level);
    }
  }
  // With 25 objects the counter starts at 10025, clear of the numbers 1 to 25 given above.
  defence.set_only_id(count + kReservedOnlyIds);
  return Encode(defence);
}

std::vector<DefensiveClassData> NumberObjects(const MapDataCache& map) {
  std::vector<DefensiveClassData> objects;
  for (const MapGridGameData& cell : map.dataList) {
    if (cell.id <= 0) continue;
    // The size is taken before the object is added, so the first one gets 1.
    objects.push_back({static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<int>(objects.size()) + 1});
  }
  return objects;
}

}  // namespace MapSeeds
