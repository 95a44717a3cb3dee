/*
 * Builds the four stores of a map and drives them together. Loading lets each later source correct
 * the earlier one, then rewrites every table from the finished cache. The grid map is loaded first
 * because the floating objects take their entrances from its cache.
 */
#include "game/map/store/map_stores.h"

#include "base/format.h"

MapStores::MapStores(std::string_view prefix, std::string_view suffix, std::string templateName)
    : map(Format("{0}_gridmap_table{1}", prefix, suffix), std::move(templateName)),
      monster(Format("{0}_monster_table{1}", prefix, suffix)),
      trophyBall(Format("{0}_trophyball_table{1}", prefix, suffix)),
      storedFloating(Format("{0}_storedfloating_table{1}", prefix, suffix)) {}

MapStores MapStores::OfBaseCamp() { return {"basecamp", "", BaseCampResourcesFileName}; }

// The index keeps the chapters' tables apart: index 3 gives "chapter_monster_table_3", while the
// base camp, with an empty suffix, has "basecamp_monster_table".
MapStores MapStores::OfChapter(int mapIndex, std::string templateName) {
  return {"chapter", Format("_{0}", mapIndex), std::move(templateName)};
}

std::array<MapTable*, 4> MapStores::Tables() {
  return {&map.Table(), &monster.Table(), &trophyBall.Table(), &storedFloating.Table()};
}

void MapStores::LoadBaseCamp(const data::GameData& game) {
  map.SetGridMapDatasCache();
  if (map.HaveGridMap()) map.AnalyzeLocalDBGridMapDatas(game);
  map.AnalyzeServerGridMapDatasByBaseCamp(game);
  map.UpdateGridMapAllValues();

  for (HelperBase* store : ObjectStores()) store->AnalyzeLocalDBData(&game);
  // Must follow the local rows, since it adds just the entrances that these lack, and precede the
  // server's objects, which may take the place of either.
  storedFloating.AnalyzeLocalTableData(map.CacheData());
  for (HelperBase* store : ObjectStores()) {
    store->AnalyzeServerData(game);
    store->UpdateAllValues();
  }
}

void MapStores::LoadChapter() {
  map.SetGridMapDatasCache();
  map.AnalyzeLocalDBGridMapDatasByChapter();
  map.UpdateGridMapAllValues();
  for (HelperBase* store : ObjectStores()) {
    store->AnalyzeLocalDBData(nullptr);
    store->UpdateAllValues();
  }
}

void MapStores::Clear() {
  map.Clear();
  for (HelperBase* store : ObjectStores()) store->Clear();
}

void MapStores::DropTables() {
  Clear();
  for (MapTable* table : Tables()) table->Drop();
}

bool MapStores::HasQueuedRows() { return std::ranges::any_of(Tables(), &MapTable::HasQueued); }

MapTable::Write MapStores::TakeQueuedRows() {
  std::vector<MapTable::Write> writes;
  // The queues are emptied here, on the caller's thread. The returned write owns its rows, and an
  // empty queue contributes a write that does nothing.
  for (MapTable* table : Tables()) writes.push_back(table->TakeQueued());
  return [writes = std::move(writes)] {
    for (const MapTable::Write& write : writes) write();
  };
}
