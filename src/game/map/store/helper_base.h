// The store of one kind of object that stands on no cell: their records by id, and the local table that mirrors them.
#pragma once

#include "game/map/model/map_fwd.h"
#include "game/map/store/map_table.h"

namespace data {
class GameData;
}

class HelperBase {
 public:
  virtual ~HelperBase() = default;

  GameDataDict& DatasCache() { return datasCache_; }
  const GameDataDict& DatasCache() const { return datasCache_; }
  /// Empty when there is none.
  Ref<MapObjectGameData> Find(int id, int onlyId) const;
  /// A key that is taken is an error, and keeps its object.
  virtual void AddData(int id, int onlyId, Ref<MapObjectGameData> data);
  /// A missing key is an error.
  void RemoveData(int id, int onlyId);
  /// Forgets the objects and the queued rows; the table stays.
  void Clear();

  /// Fills the cache from the local rows that the server's `game` confirms; in a chapter, which has none, from all.
  void AnalyzeLocalDBData(const data::GameData* game);
  /// Lays the server's objects over the cache.
  virtual void AnalyzeServerData(const data::GameData& game) = 0;
  /// Refills the cache from the shown objects, with the places where they are now.
  void DoSetDataToCache(const MapObjectDict& shown);
  /// The same, and rewrites the table.
  void SetDataToCache(const MapObjectDict& shown);

  MapTable& Table() { return table_; }
  bool HaveTable() const { return table_.Exists(); }
  /// Rewrites the table from the cache.
  void UpdateAllValues();
  MapTable::Row GetDeleteItem(int id, int onlyId) const;
  MapTable::Row GetReplaceItem(int id, int onlyId, const MapObjectGameData& data) const;
  void UpdateBatchDict(bool isDelete, MapTable::Row row) { table_.Queue(isDelete, std::move(row)); }
  /// Writes the queued rows before it returns.
  void TimingUpdateDB() { table_.Flush(); }

 protected:
  /// The columns follow the keys "Id" and "OnlyID"; "x" and "y" are among them.
  HelperBase(std::string tableName, std::vector<KDSqlit::DataColumn> valueColumns);

  virtual std::vector<KDSqlit::SqlValue> ValuesOf(const MapObjectGameData& data) const;
  /// Completes the object that a row describes, and adds it to the cache if it still exists.
  virtual void ReadRow(const KDSqlit::DataRow& row, Ref<MapObjectGameData> data, const data::GameData* game) = 0;

 private:
  MapTable table_;
  GameDataDict datasCache_;
};
