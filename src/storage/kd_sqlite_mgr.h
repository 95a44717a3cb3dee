// The signed-in user's two databases: local copies of the maps, and the state of the game's features.
// Safe on any thread: an operation has its database to itself, and closing or deleting waits for it.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/data_table.h"

namespace KDSqliteMgr {

using KDSqlit::BatchUpdateItem;
using KDSqlit::DataTable;
using KDSqlit::Texts;

/// While false, every table operation is refused with a warning and opens nothing.
extern std::atomic<bool> CanSaveDB;

/// Makes this the current user and creates their folder. Another user's databases are closed.
void SqlInit(int uid);
/// The next operation opens its database again.
void CloseAllDB();
/// Closes the databases and deletes those of the user who has just signed in, whether or not SqlInit has run yet.
void DeleteSelfDB(int uid);
/// Closes the databases and deletes those of every user.
void DeleteAllDB();

// Relative to the data folder.
std::string PlayerMapDBName();
std::string PlayerGameSystemDatabaseName();
/// The current user's folder.
std::filesystem::path GetDBPath();

// The table operations; kd_sqlite_help.h says what each does. A `dbName` equal to PlayerGameSystemDatabaseName()
// chooses that database, and any other, or none, the map database.

bool CheckHasTable(const std::string& tableName, std::string_view dbName = {});
bool CreateTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes, const std::string& key,
                 std::string_view dbName = {});
bool CreateTableIndex(const std::string& tableName, const Texts& colNames, const Texts& sortOrders,
                      std::string_view dbName = {});
bool CreateAndInsertTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes,
                          const std::string& key, const Texts& indexColNames, const Texts& indexSortOrders,
                          const Texts& insertNames, const std::vector<Texts>& allList, std::string_view dbName = {});
bool DeleteTable(const std::string& tableName, std::string_view dbName = {});
bool DropTable(const std::string& tableName, std::string_view dbName = {});

bool InsertValue(const std::string& tableName, const Texts& values, std::string_view dbName = {});
bool BatchInsterValues(const std::string& tableName, const Texts& colNames, const std::vector<Texts>& allList,
                       std::string_view dbName = {});
bool ReplaceInto(const std::string& tableName, const Texts& values, std::string_view dbName = {});
bool ReplaceMultipleInto(const std::string& tableName, const std::vector<Texts>& valuesList,
                         std::string_view dbName = {});
bool BatchReplaceInto(const std::string& tableName, const std::vector<BatchUpdateItem>& list,
                      std::string_view dbName = {});
bool UpdateValues(const std::string& tableName, const Texts& colNames, const Texts& colValues, const std::string& key,
                  const std::string& operation, const std::string& value, std::string_view dbName = {});
bool UpdateValues(const std::string& tableName, const BatchUpdateItem& updateItem, std::string_view dbName = {});
bool BatchUpdateValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& batchUpdateItems,
                          std::string_view dbName = {});
bool BatchDeleteValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& batchUpdateItems,
                          std::string_view dbName = {});
bool ExchangeRows(const std::string& tableName, const std::vector<BatchUpdateItem>& deleted,
                  const std::vector<BatchUpdateItem>& replaced, std::string_view dbName = {});
bool RewriteTable(const std::string& tableName, const std::vector<BatchUpdateItem>& rows, std::string_view dbName = {});
bool DeleteValuesOR(const std::string& tableName, const Texts& colNames, const Texts& operations,
                    const Texts& colValues, std::string_view dbName = {});

std::optional<DataTable> ReadTable(const std::string& tableName, const Texts& items, const Texts& colNames,
                                   const Texts& operations, const Texts& colValues, std::string_view dbName = {});
std::optional<DataTable> ReadFullTable(const std::string& tableName, std::string_view dbName = {});
/// Has no columns and no rows when the table is missing or cannot be read.
DataTable LoadDataTable(const std::string& tableName, std::string_view dbName = {});

}  // namespace KDSqliteMgr
