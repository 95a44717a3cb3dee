// An edit that is interrupted is kept in the local database, to be continued later.

#include "base/json.h"
#include "game/app/model_mgr.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/walls.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "storage/cache_rows.h"
#include "tables/records/progress_records.h"

namespace EditFormationModel {
namespace {

using Layout = OrderedMap<int, EditFormationCacheData>;
using Table = SqliteMgr_EditFormationCache;

// Loading and deleting both go by this key, as there is one saved edit at a time.
constexpr int kOnlyRow = 0;

// Keyed by the `OnlyValue` of each building, which lets a restore find the exact building first.
Layout cacheDic;
Layout wallLinkCacheDic;

Point CellOf(const EditFormationCacheData& entry) { return {entry.currentPoint_x, entry.currentPoint_y}; }

// Text that can't be parsed gives an empty layout, the same as having no saved edit.
Layout Read(const std::string& json) { return TryFromJson<Layout>(json).value_or(Layout{}); }

// Empties the memory alone; the row in the database stays until it is replaced or deleted.
void Forget() {
  cacheDic.clear();
  wallLinkCacheDic.clear();
}

// Places a building that still waits in stock on the saved cell. Entries that were in stock
// themselves, and records of another kind, are refused. The check uses the building's present id,
// not the saved one, as its level may have changed.
bool TryPlace(const Record& record, const EditFormationCacheData& entry) {
  if (entry.enterStock || !record->enterStock || KindOfObject(record->id) != KindOfObject(entry.id)) return false;
  if (!MapMgr::CheckItemCanPlacedSpecifyGrid(CellOf(entry), record->id)) return false;
  Place(record, CellOf(entry));
  return true;
}

void PlaceWallLink(const EditFormationCacheData& entry) {
  const int kind = KindOfObject(entry.id);
  // The link comes back at the wall level granted now, whatever level was saved.
  const int id = ObjectIdOf(kind, MapMgr::GrantedWallLevel());
  const auto der = kind == ObjectKind::ISWALLLINK_TYPE_Y ? WallLinkDerEnum::Vertical : WallLinkDerEnum::Horizontal;
  // A link that no longer has cells to join, or whose cell is taken, is dropped without notice.
  if (MapMgr::FindLinkGridList(CellOf(entry), der).empty() || !MapMgr::CheckItemCanPlacedSpecifyGrid(CellOf(entry), id))
    return;
  MapMgr::BindWallLink(MapMgr::AddOneMapObject_Ground(CellOf(entry), id));
}

}  // namespace

bool HasCacheData() { return !cacheDic.empty(); }

void LoadCacheData() {
  const Ref<EditFormationCache> row = Table::Find(kOnlyRow);
  cacheDic = row ? Read(row->mapData) : Layout{};
  wallLinkCacheDic = row ? Read(row->wallLinkData) : Layout{};
}

void SaveCacheData() {
  // Outside an edit there is nothing to keep, and an earlier saved row is not overwritten.
  if (!StartOperation()) return;
  Layout buildings;
  for (const Record& record : AllRecords()) buildings.Add(record->CacheData().OnlyValue(), record->CacheData());
  Layout links;
  for (int position = 1; const Loan<MapObject>& link : WallLinks()) {
    const int id = link->Data()->Id();
    const auto [x, y] = link->StaticPos();
    links.Add(position++ + id,
              {.id = id, .onlyId = link->Data()->fixedOutPutOnlyId, .currentPoint_x = x, .currentPoint_y = y});
  }
  const Ref<EditFormationCache> row = MakeRef<EditFormationCache>();
  row->mapData = ToJson(buildings);
  row->wallLinkData = ToJson(links);
  Table::ReplaceInto(row);
  // The saved layout now lives in the database, and `LoadCacheData` brings it back to memory.
  Forget();
}

void DeleteCacheData() {
  Table::DeleteOneDataForKey(kOnlyRow);
  Forget();
}

void WriteCacheDataInSenceMapObject() {
  const std::vector<Record> records = AllRecords();
  for (const Record& record : records) {
    const int key = record->CacheData().OnlyValue();
    if (const EditFormationCacheData* entry = cacheDic.Find(key)) TryPlace(record, *entry);
    // The entry goes even if its building could not be placed. The second pass must not give that
    // cell to another building of the kind.
    cacheDic.erase(key);
  }
  // A building that has gone up a level since has another key, and is found by its kind.
  for (const auto& [key, entry] : cacheDic) {
    // The first waiting record of the same kind that fits takes the entry. An entry that none can
    // take is skipped, and its building stays in stock.
    for (const Record& record : records) {
      if (TryPlace(record, entry)) break;
    }
  }
  // Links follow after both passes, so that their checks see the buildings where the restore has
  // put them.
  for (const auto& [key, entry] : wallLinkCacheDic) PlaceWallLink(entry);
  MapMgr::ShowWallPerformance();
  Forget();
}

}  // namespace EditFormationModel

void RegisterEditFormationModel() {
  using namespace EditFormationModel;
  // The table has to be loaded before its row can be looked up.
  const auto load = [] {
    Table::LoadTable();
    LoadCacheData();
  };
  // Ends the edit and empties the memory. The database row is kept, so the edit can be continued
  // after the next login.
  const auto logOut = [] {
    SetStartOperation(false);
    Forget();
  };
  ModelMgr::RegisterModel({.Initialize = ConnectDrag, .LoadGameDataFromLocal = load});
  // Either kind of reconnection reads the row again, which replaces whatever layout was in memory.
  ModelMgr::RegisterDisconnect(
      {.OnAutoReconnection = LoadCacheData, .OnManualReconnection = [](const auto&) { LoadCacheData(); }});
  ModelMgr::RegisterLogout({.Logout = logOut});
}
