/*
 * Mirrors each described row struct in two places: an in-memory map from key to row, and a table
 * in the database that DbName gives. The field list handed to CACHE_TABLE drives both, because
 * ForEachColumn walks it to name, type, read and write the columns. LoadTable comes first, as it
 * fills the map on which Find and the updates work. Owners then change the cached rows in place,
 * and a call such as UpdateOneData takes a row apart through Columns and writes it.
 */
#include "storage/cache_table.h"

#include <fmt/format.h>

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "base/debug.h"
#include "storage/cache_rows.h"
#include "storage/kd_sqlite_mgr.h"
#include "storage/shop_ui_sqlite_data.h"

// CACHE_TABLE replaces the null for each row type, and must do so before CacheTable is
// instantiated for that type.
template <class Row>
constexpr const char* kTableName = nullptr;

namespace {

using KDSqlit::SqlValue;
using KDSqlit::Texts;

// SQLite makes a primary key declared INTEGER an alias of the rowid, while one declared INT is an
// ordinary column with its own index, so the two words are not interchangeable.
template <class Row>
constexpr const char* kIntegerType = std::is_same_v<Row, WeatherSqliteData> ? "INTEGER" : "INT";

std::string DbName() { return KDSqliteMgr::PlayerGameSystemDatabaseName(); }

/// Calls `visit` with the name and the field of each column, in table order.
template <class Row, class Visit>
void ForEachColumn(Row& row, Visit visit) {
  using Columns = boost::describe::describe_members<std::remove_const_t<Row>, boost::describe::mod_public>;
  boost::mp11::mp_for_each<Columns>([&](auto column) { visit(column.name, row.*column.pointer); });
}

// The field's type picks the overload. A reference binds without conversion, so a field of another
// type, such as bool, does not compile.
void Read(const SqlValue& value, int& field) { field = value.AsInt(); }
void Read(const SqlValue& value, int64_t& field) { field = value.AsInt64(); }
void Read(const SqlValue& value, float& field) { field = value.AsFloat(); }
void Read(const SqlValue& value, std::string& field) { field = value.AsText(); }

/// A row taken apart into its columns, the key first.
struct Columns {
  Texts names;
  Texts types;
  std::vector<SqlValue> values;

  template <class Row>
  explicit Columns(const Row& row) {
    ForEachColumn(row, [&]<class Field>(const char* name, const Field& field) {
      names.push_back(name);
      types.push_back(std::is_integral_v<Field>         ? kIntegerType<Row>
                      : std::is_floating_point_v<Field> ? "REAL"
                                                        : "TEXT");
      // A float becomes its shortest text here, such as 8.8, and the REAL column turns that back
      // into a number when it is stored.
      values.push_back(field);
    });
  }

  int Key() const { return values.front().AsInt(); }

  // The key comes from the row's first field, not from the map, so an owner must leave that field
  // alone. For FriendCache the key name is friendIndex, and applySet and blackList are the columns
  // to set.
  KDSqlit::BatchUpdateItem AsUpdate() const {
    return {{names.front()}, {Key()}, {names.begin() + 1, names.end()}, {values.begin() + 1, values.end()}};
  }
};

}  // namespace

template <class Row>
auto CacheTable<Row>::Cache() -> Rows& {
  static Rows rows;
  return rows;
}

template <class Row>
auto CacheTable<Row>::LoadTable() -> const Rows& {
  const bool exists = CheckHasTable();
  // The views of the maps outlive a deleted database for the rest of the run.
  if (exists || !std::is_same_v<Row, SceneVideoCamera>) Cache().clear();
  if (exists) {
    ConvertLoadSqliteData();
  } else {
    // A SceneVideoCamera row kept in the map is not in this new table. An update adds no row, so
    // ReplaceInto has to store it.
    CreateTable();
  }
  return Cache();
}

template <class Row>
void CacheTable<Row>::ConvertLoadSqliteData() {
  try {
    for (const KDSqlit::DataRow& stored : KDSqliteMgr::LoadDataTable(kTableName<Row>, DbName()).rows) {
      const auto row = MakeRef<Row>();
      // Columns are matched by name, so their stored order does not matter here. A missing one
      // throws before the row reaches the map, and ends the load.
      ForEachColumn(*row, [&](const char* name, auto& field) { Read(stored[name], field); });
      Cache()[Columns(*row).Key()] = row;
    }
  } catch (const std::out_of_range& missingColumn) {
    Debug::LogError(fmt::format("{}, {}: {}", DbName(), kTableName<Row>, missingColumn.what()));
  }
}

template <class Row>
Ref<Row> CacheTable<Row>::Find(int key) {
  return Cache().ValueOr(key);
}

template <class Row>
void CacheTable<Row>::ReplaceInto(Ref<Row> row) {
  // Copied out first, so that the key is still at hand after `row` is moved into the map. The row
  // must not be null.
  const Columns columns(*row);
  KDSqliteMgr::ReplaceInto(kTableName<Row>, ToTexts(columns.values), DbName());
  Cache()[columns.Key()] = std::move(row);
}

template <class Row>
void CacheTable<Row>::ReplaceAllInto(const std::vector<Ref<Row>>& rows) {
  std::vector<Texts> texts;
  for (const Ref<Row>& row : rows) {
    const Columns columns(*row);
    Cache()[columns.Key()] = row;
    texts.push_back(ToTexts(columns.values));
  }
  KDSqliteMgr::ReplaceMultipleInto(kTableName<Row>, texts, DbName());
}

template <class Row>
void CacheTable<Row>::UpdateOneData(int key) {
  if (const Ref<Row> row = Find(key)) KDSqliteMgr::UpdateValues(kTableName<Row>, Columns(*row).AsUpdate(), DbName());
}

template <class Row>
void CacheTable<Row>::UpdateAllValues() {
  std::vector<KDSqlit::BatchUpdateItem> updates;
  for (const auto& [key, row] : Cache()) updates.push_back(Columns(*row).AsUpdate());
  KDSqliteMgr::BatchUpdateValuesAnd(kTableName<Row>, updates, DbName());
}

template <class Row>
void CacheTable<Row>::DeleteOneDataForKey(int key) {
  if (!Cache().erase(key)) return;
  // A default row serves just to learn the name of the key column.
  KDSqliteMgr::DeleteValuesOR(kTableName<Row>, {Columns(Row{}).names.front()}, {"="}, {std::to_string(key)}, DbName());
}

template <class Row>
bool CacheTable<Row>::CheckHasTable() {
  return KDSqliteMgr::CheckHasTable(kTableName<Row>, DbName());
}

template <class Row>
void CacheTable<Row>::CreateTable() {
  const Columns columns(Row{});
  KDSqliteMgr::CreateTable(kTableName<Row>, columns.names, columns.types, columns.names.front(), DbName());
}

template <class Row>
void CacheTable<Row>::DeleteTable() {
  if (!CheckHasTable()) return;
  KDSqliteMgr::DeleteTable(kTableName<Row>, DbName());
  Cache().clear();
}

template <class Row>
void CacheTable<Row>::DropTable() {
  if (!CheckHasTable()) return;
  KDSqliteMgr::DropTable(kTableName<Row>, DbName());
  Cache().clear();
}

// The first field is the key, and the order of the fields is the column order, on which
// ReplaceInto relies since it sends no names.
#define CACHE_TABLE(Row, name, ...)             \
  BOOST_DESCRIBE_STRUCT(Row, (), (__VA_ARGS__)) \
  template <>                                   \
  constexpr const char* kTableName<Row> = name; \
  template class CacheTable<Row>

CACHE_TABLE(ChatData, "ChatDataTable", chatId, worldMsgSwitch, regionMsgSwitch, allianceMsgSwitch, privateChatMsg,
            guildChatMsg);
CACHE_TABLE(EditFormationCache, "EditFormationCacheTable", senceId, mapData, wallLinkData, postion);
CACHE_TABLE(FriendCache, "FriendCacheTable", friendIndex, applySet, blackList);
CACHE_TABLE(Lineup, "LineupTable", lineupIndex, buildId, buildOnlyId, monsterId, monsterOnlyId);
CACHE_TABLE(MyMonster, "MyMonsterTable", id, allMonster, allType);
CACHE_TABLE(RankCacheData, "RankCacheDataTable", id, rankMsg, rankChange);
CACHE_TABLE(SceneVideoCamera, "SceneVideoCameraTable", sceneIndex, postion, cameraScale);
CACHE_TABLE(ShopUISqliteData, "ShopUITable", id, buyFourMsg, foodLotteryCount, holyWaterCount, resourceBuyMsg);
CACHE_TABLE(WeatherSqliteData, "WeatherTable", id, onlineTime, durationTime, durationTimeStamp, open, changeNumber,
            weatherType);
CACHE_TABLE(WeatherSecreCacheData, "WeatherSecreCacheDataTable", currentlevel, gridDataInfo, taskInfo, goodsInfo,
            floatingInfo, monsterInfo, unlockInfo, storeFloatingInfo);
