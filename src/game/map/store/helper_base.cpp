/*
 * Holds map objects in memory by id and then by OnlyID, and mirrors them in a table keyed by the
 * same pair. AnalyzeLocalDBData rebuilds objects from the rows and hands each to ReadRow;
 * SetDataToCache takes over the shown objects first and then writes the table. AddData and
 * RemoveData change the memory alone, so the table needs a row of its own or UpdateAllValues to
 * follow.
 */
#include "game/map/store/helper_base.h"

#include "base/debug.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/model/map_object_game_data.h"

namespace {

constexpr std::string_view kTag = "HelperBase ------>>>>>> ";

// The keys come first because MakeRow is given them ahead of the values. The passed columns have
// to include x and y, which AnalyzeLocalDBData reads by name.
std::vector<KDSqlit::DataColumn> AfterKeys(std::vector<KDSqlit::DataColumn> columns) {
  columns.insert(columns.begin(), {{"Id", "INT"}, {"OnlyID", "INT"}});
  return columns;
}

}  // namespace

HelperBase::HelperBase(std::string tableName, std::vector<KDSqlit::DataColumn> valueColumns)
    : table_(std::move(tableName), AfterKeys(std::move(valueColumns))) {}

Ref<MapObjectGameData> HelperBase::Find(int id, int onlyId) const {
  const auto* objects = datasCache_.Find(id);
  return objects ? objects->ValueOr(onlyId) : nullptr;
}

void HelperBase::AddData(int id, int onlyId, Ref<MapObjectGameData> data) {
  if (!datasCache_[id].Add(onlyId, std::move(data))) {
    Debug::LogError(Format("{0}致命錯誤 : OnlyID 重複 ，重複的OnlyID为：{1}", kTag, onlyId));
  }
}

// The inner map stays after its last object has gone: removing id 7 with OnlyID 3 twice logs the
// missing pair the second time, not a missing id.
void HelperBase::RemoveData(int id, int onlyId) {
  auto* objects = datasCache_.Find(id);
  if (!objects) {
    Debug::LogError(Format("{0}致命錯誤 : 要移除的 id: {1} 不存在", kTag, id));
  } else if (!objects->erase(onlyId)) {
    Debug::LogError(Format("{0}  致命錯誤 : 要移除的 id:{1} onlyId: {2} 不存在", kTag, id, onlyId));
  }
}

void HelperBase::Clear() {
  datasCache_.clear();
  table_.Discard();
}

void HelperBase::AnalyzeLocalDBData(const data::GameData* game) {
  datasCache_.clear();
  for (const KDSqlit::DataRow& row : table_.Read()) {
    const Vec2 position(row["x"].AsFloat(), row["y"].AsFloat());
    if (auto data = MapDataAnalyzeBase::CreateFreeObject(row["Id"].AsInt(), row["OnlyID"].AsInt(), position)) {
      ReadRow(row, std::move(data), game);
    }
  }
}

void HelperBase::SetDataToCache(const MapObjectDict& shown) {
  DoSetDataToCache(shown);
  UpdateAllValues();
}

void HelperBase::UpdateAllValues() {
  std::vector<MapTable::Row> rows;
  for (const auto& [id, objects] : datasCache_) {
    for (const auto& [onlyId, data] : objects) rows.push_back(GetReplaceItem(id, onlyId, *data));
  }
  // The table is rewritten from the cache, so an object no longer held there loses its row.
  table_.Rewrite(rows);
}

MapTable::Row HelperBase::GetDeleteItem(int id, int onlyId) const { return table_.MakeRow({id, onlyId}); }

MapTable::Row HelperBase::GetReplaceItem(int id, int onlyId, const MapObjectGameData& data) const {
  return table_.MakeRow({id, onlyId}, ValuesOf(data));
}

std::vector<KDSqlit::SqlValue> HelperBase::ValuesOf(const MapObjectGameData& data) const {
  return {data.mapObjectPos.x, data.mapObjectPos.y};
}
