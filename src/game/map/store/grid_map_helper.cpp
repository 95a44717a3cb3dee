/*
 * Keeps the cells of one map in memory and turns them into rows of a local table and back. Held
 * loads the template on first use, and the Analyze methods overlay local rows or the server's
 * cells on it. For each record, EnsureEntity settles which object the cell holds before the values
 * are loaded into that object. In the other direction, RowOf flattens a cell and
 * UpdateGridMapAllValues rewrites the table. Values and columns meet by position, so a new column
 * needs the enum, its description and the matching value list changed together.
 */
#include "game/map/store/grid_map_helper.h"

#include "base/clock.h"
#include "base/debug.h"
#include "base/json_form.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace MapDataAnalyzeBase;

/// The columns after "x" and "y", in their order, each named by its SQL type, "_" and its name.
enum class GridMapTableColNameEnum {
  // The first six describe the cell and are filled by GetKeyValus; from INT_Id on they describe
  // the object and are filled by EntityValues.
  BIT_flag,
  INT_ld,
  INT_sl,
  INT_state,
  INT_purification,
  INT_rot,
  INT_Id,
  INT_ObjectStatusForSql,
  NVARCHAR_StoreDataList,
  INT_OnlyID,
  INTEGER_SurvivalTimeStamp,
  INT_SurvivalRemainTime,
  REAL_SurvivalMaxTime,
  INT_DerivativeCurrentMount,
  REAL_DerivativeDerMaxTime,
  INTEGER_DerivativeOutTimeStamp,
  INT_DerivativeRemainTime,
  INT_ClickOutputMaxMount,
  INT_ClickOutputCurrentMount,
  INTEGER_ClickOutputCooldownTimeStamp,
  INT_ClickOutputCooldownRemainTime,
  INT_produceID,
  INTEGER_ProduceRemainTimeStamp,
  REAL_ProduceDerMaxTime,
  INT_currentHits,
  INT_remainCollectionCount,
  INTEGER_collectionChargeTimeStamp,
  INT_collectionChargeRemainTime,
  INT_carryCollectionOutput,
  INT_feedProgress
};
// Columns are made from this list, so an enumerator left out here would get no column and the
// values behind it would shift.
BOOST_DESCRIBE_ENUM(GridMapTableColNameEnum, BIT_flag, INT_ld, INT_sl, INT_state, INT_purification, INT_rot, INT_Id,
                    INT_ObjectStatusForSql, NVARCHAR_StoreDataList, INT_OnlyID, INTEGER_SurvivalTimeStamp,
                    INT_SurvivalRemainTime, REAL_SurvivalMaxTime, INT_DerivativeCurrentMount, REAL_DerivativeDerMaxTime,
                    INTEGER_DerivativeOutTimeStamp, INT_DerivativeRemainTime, INT_ClickOutputMaxMount,
                    INT_ClickOutputCurrentMount, INTEGER_ClickOutputCooldownTimeStamp,
                    INT_ClickOutputCooldownRemainTime, INT_produceID, INTEGER_ProduceRemainTimeStamp,
                    REAL_ProduceDerMaxTime, INT_currentHits, INT_remainCollectionCount,
                    INTEGER_collectionChargeTimeStamp, INT_collectionChargeRemainTime, INT_carryCollectionOutput,
                    INT_feedProgress)

const std::vector<KDSqlit::DataColumn>& Columns() {
  static const std::vector<KDSqlit::DataColumn> kColumns = [] {
    std::vector<KDSqlit::DataColumn> columns{{"x", "INTEGER"}, {"y", "INTEGER"}};
    for (const auto& [name, value] : JsonForm::kEnumNames<GridMapTableColNameEnum>) {
      // The cut is at the first underscore: INTEGER_SurvivalTimeStamp gives the type INTEGER and
      // the column SurvivalTimeStamp.
      const std::size_t cut = name.find('_');
      columns.push_back({std::string(name.substr(cut + 1)), std::string(name.substr(0, cut))});
    }
    return columns;
  }();
  return kColumns;
}

/// The columns from "Id" on.
std::vector<KDSqlit::SqlValue> EntityValues(const MapObjectGameData& entity) {
  // The order has to match the 24 enumerators from INT_Id to INT_feedProgress, because nothing but
  // the position ties a value to its column.
  return {entity.Id(),
          entity.objectStatus,
          entity.StoreDataList(),
          entity.onlyID,
          entity.SurvivalTimeStamp(),
          entity.SurvivalRemainTime(),
          entity.survivalMaxTime,
          entity.derivativeCurrentMount,
          entity.derivativeDerMaxTime,
          entity.DerivativeOutTimeStamp(),
          entity.DerivativeRemainTime(),
          entity.clickOutputMaxMount,
          entity.clickOutputCurrentMount,
          entity.ClickOutputCooldownTimeStamp(),
          entity.ClickOutputCooldownRemainTime(),
          entity.produceID,
          entity.produceRemainTimeStamp,
          entity.produceDerMaxTime,
          entity.currentHits,
          entity.remainCollectionCount,
          entity.collectionChargeTimeStamp,
          entity.CollectionChargeRemainTime(),
          entity.carryCollectionOutput,
          entity.feedProgress};
}

/// In a chapter, the giver of a task that is done already is replaced by what the task leaves behind. 0 is nothing.
int LoadResourcesGridMapDataSpecialLogic(int id) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  if (!row || row->objectType != ObjectKind::kTaskNpc || GameMgr::GetGameState() != GameState::ChapterScene) return id;
  if (ChapterModel::CurrentType() != ChapterType::General || ChapterModel::TaskDataDict().contains(id)) return id;
  // Stays 0 when no task of the level shows this giver. If several do, the last one in taskList
  // decides.
  int replacement = 0;
  for (const int taskId : TableDataMgr::GetSingleLevelTableData(GameMgr::MapIndex())->taskList) {
    const auto task = TableDataMgr::TryGetSingleTaskTableData(taskId);
    if (task && task->showPos == id) replacement = TableDataMgr::RandomOneOutput_DifferentProbability(task->npcReplace);
  }
  return replacement;
}

Point PointOf(const KDSqlit::DataRow& row) { return {row["x"].AsInt(), row["y"].AsInt()}; }

/// The nest grows with the player, without a message.
int CurrentFormOf(const MapObjectGameData& entity) {
  if (!entity.IsBiologicalNest()) return entity.Id();
  const auto level = TableDataMgr::TryGetSingleRoleLevelTableData(PlayerModel::GameData().Level());
  // The level's monsterNestLevel serves as the object id of the nest. A level without a row leaves
  // the nest as it is.
  return level ? level->monsterNestLevel : entity.Id();
}

void LogDifference(const MapGridData& cell, const data::MapObjectData& record) {
  const auto [x, y] = cell.point;
  // Called when the cell does not hold the server's object, so equal ids mean that the OnlyID
  // differs.
  if (std::cmp_equal(cell.entity->Id(), record.id())) {
    Debug::Log(Format("x:{0} y:{1}位置物体的OnlyID和服务器不同 : 服务器为{2} 本地为：{3}", x, y, record.onlyid(),
                      cell.entity->onlyID));
  } else {
    Debug::Log(
        Format("x:{0} y:{1}位置的物体和服务器不同 : 服务器为{2} 本地为：{3}", x, y, record.id(), cell.entity->Id()));
  }
}

// Puts the server's object into the cell, then exchanges a nest for the form of the player's
// level. The record is loaded last, so that its values reach the object that remains. A record
// with id 0 is not logged as a difference.
void LayServerEntity(const MapGridDatas& cells, MapGridData& cell, const data::MapObjectData& record) {
  if (record.id() != 0 && !Holds(cell, record.id(), record.onlyid())) LogDifference(cell, record);
  if (!EnsureEntity(cells, cell, record.id(), record.onlyid())) return;
  if (EnsureEntity(cells, cell, CurrentFormOf(*cell.entity), record.onlyid())) {
    cell.entity->LoadBaseCampGameDataFromServer(record);
  }
}

}  // namespace

GridMapHelper::GridMapHelper(std::string tableName, std::string templateName)
    : table_(std::move(tableName), Columns()), loadFileName_(std::move(templateName)) {}

void GridMapHelper::SetGridMapDatasCache() {
  map_ = LoadOwnGridMapData(loadFileName_, LoadResourcesGridMapDataSpecialLogic);
}

LaidMap& GridMapHelper::Held() {
  if (!map_) SetGridMapDatasCache();
  return *map_;
}

void GridMapHelper::Clear() {
  // The next access loads the template again through Held.
  map_.reset();
  table_.Discard();
}

bool GridMapHelper::Matches(const data::GameData& game) {
  if (!game.has_camp()) {
    Debug::LogError("大本营的GameData数据为空!");
    return false;
  }
  // A map without cells first gets plain land made from the camp's data; otherwise the size check
  // would compare an empty map.
  if (GridMapDatasCache().empty()) GridMapDatasCache() = PlainLandFor(game.camp());
  return CheckSize(GridMapDatasCache(), game.camp().mapsize());
}

void GridMapHelper::ApplyRow(const KDSqlit::DataRow& row, MapGridData& cell) {
  // The null record goes in first, so a row whose object cannot be made leaves the cell without
  // one instead of keeping the template's.
  cell.entity = MapMgr::GetNullGameData();
  if (EnsureEntity(GridMapDatasCache(), cell, row["Id"].AsInt(), row["OnlyID"].AsInt())) {
    MountSentry(cell, CacheData());
    cell.entity->LoadBaseCampGameDataFromLocal(row);
  }
  // Runs without an object too, because state, purification and rotation belong to the cell.
  cell.InitGridData(static_cast<MapGridState>(row["state"].AsInt()), row["purification"].AsInt(), row["rot"].AsInt());
}

void GridMapHelper::AnalyzeLocalDBGridMapDatas(const data::GameData& game) {
  if (!Matches(game)) return;
  // The server's object ids by cell. Cells without an object are left out, so their local rows are
  // passed over below.
  std::unordered_map<Point, int> serverIds;
  for (const auto& [key, info] : game.camp().griddata().grid()) {
    if (info.entity().id() != 0) serverIds[ToPoint(info.coordinate())] = info.entity().id();
  }
  for (const KDSqlit::DataRow& row : table_.Read()) {
    const auto onServer = serverIds.find(PointOf(row));
    // If the server has object 12 on a cell and the row says 15, the row is skipped. The OnlyID
    // plays no part in this test.
    if (onServer == serverIds.end() || onServer->second != row["Id"].AsInt()) continue;
    if (const auto cell = GridMapDatasCache().ValueOr(onServer->first)) ApplyRow(row, *cell);
  }
}

void GridMapHelper::AnalyzeLocalDBGridMapDatasByChapter() {
  for (const KDSqlit::DataRow& row : table_.Read()) {
    const auto cell = CellAt(GridMapDatasCache(), PointOf(row));
    if (!cell) continue;
    // ApplyRow does not touch the seal lock, so it is restored here from the row.
    cell->sealLock = TerrainOrEmpty(row["sl"].AsInt(), MapObjectTypeEnum::Seallock);
    ApplyRow(row, *cell);
  }
}

void GridMapHelper::AnalyzeServerGridMapDatasByBaseCamp(const data::GameData& game) {
  if (!Matches(game)) return;
  const MapGridDatas& cells = GridMapDatasCache();
  // A protobuf map has no defined order; sorting by key makes the cells be laid in the same order
  // each time.
  for (const auto& [key, info] : Schema::SortedByKey(game.camp().griddata().grid())) {
    const auto cell = CellAt(cells, ToPoint(info.coordinate()));
    if (!cell) continue;
    cell->sealLock = TerrainOrEmpty(info.lockid(), MapObjectTypeEnum::Seallock);
    LayServerEntity(cells, *cell, info.entity());
    cell->InitGridData(static_cast<MapGridState>(info.state()), info.curevalue(), info.deadlevel());
  }
  // Runs after the locks are known and forces the Locked state on sealed cells, including those
  // that the server did not list but the template seals. Purification and rotation are passed back
  // unchanged.
  for (const auto& cell : cells) {
    if (cell->sealLock->Id() > 0)
      cell->InitGridData(MapGridState::Locked, cell->CurPurificationValue(), cell->GetRot());
  }
}

std::vector<KDSqlit::SqlValue> GridMapHelper::GetKeyValus(const MapGridData& cell) {
  const bool inUse = cell.entity->dataUseState == MapObjectDataUseStateEnum::Using;
  std::vector<KDSqlit::SqlValue> values{
      inUse, cell.land->Id(), cell.sealLock->Id(), cell.State(), cell.CurPurificationValue(), cell.GetRot()};
  if (inUse) std::ranges::move(EntityValues(*cell.entity), std::back_inserter(values));
  // A cell without an anchored object has 6 values and gets 24 zeros, which makes the 30 that
  // follow x and y. Values beyond the last column would be cut off here without a message.
  values.resize(Columns().size() - MapTable::kKeyCount, 0);
  return values;
}

MapTable::Row GridMapHelper::RowOf(const MapGridData& cell) const {
  return table_.MakeRow(cell.point, GetKeyValus(cell));
}

void GridMapHelper::UpdateGridMapAllValues() {
  const std::int64_t start = Clock::SteadyMs();
  // One row per cell, empty ones included, so the cost grows with the map's area.
  std::vector<MapTable::Row> rows;
  for (const auto& cell : GridMapDatasCache()) rows.push_back(RowOf(*cell));
  table_.Rewrite(rows);
  Debug::Log(Format("函数 UpdateGridMapAllValues 执行时间：{0}", Clock::SteadyMs() - start));
}
