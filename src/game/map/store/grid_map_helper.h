// The store of the cells of the base camp or of a chapter: the template, with the local rows and the server's cells
// laid over it, and the local table that keeps what the server does not.
#pragma once

#include "game/map/model/map_data_analyze_base.h"
#include "game/map/store/map_table.h"

namespace data {
class GameData;
}

class GridMapHelper {
 public:
  GridMapHelper(std::string tableName, std::string templateName);

  /// Starts again from the template. These four do so by themselves while the store holds no map.
  void SetGridMapDatasCache();
  int MapWidth() { return GridMapDatasCache().Width(); }
  int MapHeight() { return GridMapDatasCache().Height(); }
  MapGridDatas& GridMapDatasCache() { return Held().cells; }
  const MapDataCache& CacheData() { return Held().root; }
  /// Forgets the map and the queued rows; the table stays.
  void Clear();

  /// Applies the local rows of the cells on which the server has the same object.
  void AnalyzeLocalDBGridMapDatas(const data::GameData& game);
  /// Applies every local row, since nobody else keeps a chapter's map.
  void AnalyzeLocalDBGridMapDatasByChapter();
  void AnalyzeServerGridMapDatasByBaseCamp(const data::GameData& game);

  MapTable& Table() { return table_; }
  bool HaveGridMap() const { return table_.Exists(); }
  /// Rewrites every row from the cell datas, and creates the table if need be.
  void UpdateGridMapAllValues();
  /// The row of a live cell; without its object unless `flag`.
  MapTable::Row WriteDBData(bool flag, int x, int y, const MapGrid& grid) const;
  void UpdateGridMapBatchDict(MapTable::Row row) { table_.Queue(false, std::move(row)); }
  /// Queues the rows of the connected map's cells whose objects run timers.
  void UpdateGridMapTimerData();
  /// Writes the queued rows before it returns.
  void TimingGridMapDB() { table_.Flush(); }
  /// Stores the shown map back into the cell datas, and rewrites every row.
  void SetGridMapCache(const CellArray<Ref<MapGrid>>& grids);

 private:
  LaidMap& Held();
  /// Logs why not.
  bool Matches(const data::GameData& game);
  void ApplyRow(const KDSqlit::DataRow& row, MapGridData& cell);
  /// The values of a cell's row, after its keys: without its object unless the object is anchored there.
  static std::vector<KDSqlit::SqlValue> GetKeyValus(const MapGridData& cell);
  MapTable::Row RowOf(const MapGridData& cell) const;

  MapTable table_;
  std::string loadFileName_;
  std::optional<LaidMap> map_;
};
