/*
 * Runs table operations on two SQLite databases, each with its own mutex and a helper that is
 * created on first use. An operation goes through Operate, which picks the database by name, locks
 * it, checks CanSaveDB and then runs a small lambda on the helper. Changing the user, closing and
 * deleting go through WhileClosed, which holds both mutexes and drops both helpers before it does
 * its work. The file names are formatted from currentUid, so a change of user also changes which
 * files the next operations open.
 */
#include "storage/kd_sqlite_mgr.h"

#include <fmt/format.h>

#include <mutex>

#include "base/debug.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "storage/kd_sqlite_help.h"

namespace KDSqliteMgr {

// Operate reads this once, after it has the mutex. Clearing it therefore neither stops an
// operation that is already running nor closes a helper that is already open.
std::atomic<bool> CanSaveDB = true;

namespace {

using KDSqlit::KDSqliteHelp;

// In force until SqlInit sets another user: the map database is then DB/10001/10001_Map.db.
constexpr int kUserBeforeLogin = 10001;
constexpr std::string_view kRootFolder = "DB";
// One argument fills both places, so user 7 gets DB/7/7_Map.db. The folder part has to agree with
// FolderOf, or SqlInit would create, and DeleteSelfDB delete, a folder other than the one that
// holds the files.
constexpr std::string_view Player_Map_Database_Name = "DB/{0}/{0}_Map.db";
constexpr std::string_view Player_GameSystem_Database_Name = "DB/{0}/{0}_GameSystem.db";

// The name is a function and not a text because the path depends on the current user and is worked
// out again at each opening. The mutex guards the helper, including its creation and its reset.
struct Database {
  std::string (*name)();
  std::mutex mutex = {};
  std::optional<KDSqliteHelp> helper = {};  // opened by the first operation
};

Database playerMapSql{PlayerMapDBName};
Database playerGameSystemSql{PlayerGameSystemDatabaseName};
std::atomic<int> currentUid = kUserBeforeLogin;

// Compares whole paths of the current user, so callers should ask for the name at each call: one
// kept from user 7 does not equal that of user 8 and would select the map database, as an empty
// name does.
Database& GetDB(std::string_view dbName) {
  return dbName == PlayerGameSystemDatabaseName() ? playerGameSystemSql : playerMapSql;
}

std::filesystem::path FolderOf(int uid) { return Folders::Data() / kRootFolder / std::to_string(uid); }

// The lambda's return type decides what a refused call gives back: false for the bool operations,
// an empty optional for ReadTable and ReadFullTable, an empty DataTable for LoadDataTable.
template <class Operation>
auto Operate(std::string_view name, std::string_view dbName, Operation operation) {
  using Result = std::invoke_result_t<Operation, KDSqliteHelp&>;
  Database& database = GetDB(dbName);
  // Held until the operation has returned, so WhileClosed cannot reset the helper in the middle of
  // it. The mutex is not recursive: an operation must not call back into this namespace for the
  // same database.
  const std::scoped_lock lock(database.mutex);
  // Tested after the wait for the mutex, so a call that queued behind a long operation goes by the
  // present value and not by the one at its start.
  if (!CanSaveDB) {
    Debug::LogW("警告:数据库目前不再接受保存!", name);
    return Result{};
  }
  // The path is formatted under the mutex that WhileClosed also holds while currentUid changes, so
  // the file opened belongs to the user in force for the whole operation. If the constructor
  // throws, the optional stays empty and the next operation tries again.
  if (!database.helper) database.helper.emplace(database.name());
  return operation(*database.helper);
}

/// Closes both databases and keeps other threads from opening them again until `work` is done.
void WhileClosed(const std::function<void()>& work) {
  // Taking both in one scoped_lock avoids a deadlock whatever order other code locks them in.
  const std::scoped_lock lock(playerGameSystemSql.mutex, playerMapSql.mutex);
  playerGameSystemSql.helper.reset();
  playerMapSql.helper.reset();
  // Both mutexes are still held here, so the work must not call a table operation: it would wait
  // for a lock its own thread has.
  Debug::Contain(work);
}

}  // namespace

// The id changes inside WhileClosed, so no helper of the former user is left when the new id takes
// effect. A repeated call for the same user keeps the helpers and just makes sure that the folder
// exists.
void SqlInit(int uid) {
  if (uid != currentUid) WhileClosed([&] { currentUid = uid; });
  try {
    // SQLite does not create missing folders, so this has to come before an operation opens a file
    // there. A failure is logged and goes no further, and the new user stays set.
    Files::CreateFolder(FolderOf(uid));
  } catch (const std::exception& error) {
    Debug::LogWarning(fmt::format("本地数据库目录无法创建，本次不保存本地数据：{}", error.what()));
  }
}

void CloseAllDB() {
  WhileClosed([] {});
}

// Takes the id from the caller because currentUid may still be another user's, and leaves
// currentUid as it is. The folder goes too; SqlInit creates it again even when the id is already
// the current one.
void DeleteSelfDB(int uid) {
  WhileClosed([&] { Files::DeleteFolder(FolderOf(uid)); });
}

void DeleteAllDB() {
  WhileClosed([] { Files::DeleteFolder(Folders::Data() / kRootFolder); });
}

// fmt::runtime skips the check of the pattern at compile time, so a wrong placeholder would show
// up as a fmt::format_error when this is called.
std::string PlayerMapDBName() { return fmt::format(fmt::runtime(Player_Map_Database_Name), currentUid.load()); }

std::string PlayerGameSystemDatabaseName() {
  return fmt::format(fmt::runtime(Player_GameSystem_Database_Name), currentUid.load());
}

std::filesystem::path GetDBPath() { return FolderOf(currentUid); }

// The pattern of the wrappers below: __func__ stands outside the lambda, where it still gives the
// wrapper's name for the warning, and capturing by reference holds because Operate runs the lambda
// before it returns.
bool CheckHasTable(const std::string& tableName, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.CheckHasTable(tableName); });
}

bool CreateTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes, const std::string& key,
                 std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.CreateTable(tableName, colNames, colTypes, key); });
}

bool CreateTableIndex(const std::string& tableName, const Texts& colNames, const Texts& sortOrders,
                      std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.CreateTableIndex(tableName, colNames, sortOrders); });
}

// Table, index and rows go through a single Operate call, so no other operation on this database
// can come in between.
bool CreateAndInsertTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes,
                          const std::string& key, const Texts& indexColNames, const Texts& indexSortOrders,
                          const Texts& insertNames, const std::vector<Texts>& allList, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) {
    return sql.CreateAndInsertTable(tableName, colNames, colTypes, key, indexColNames, indexSortOrders, insertNames,
                                    allList);
  });
}

bool DeleteTable(const std::string& tableName, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.DeleteTable(tableName); });
}

bool DropTable(const std::string& tableName, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.DropTable(tableName); });
}

bool InsertValue(const std::string& tableName, const Texts& values, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.InsertValue(tableName, values); });
}

bool BatchInsterValues(const std::string& tableName, const Texts& colNames, const std::vector<Texts>& allList,
                       std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.BatchInsterValues(tableName, colNames, allList); });
}

bool ReplaceInto(const std::string& tableName, const Texts& values, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.ReplaceInto(tableName, values); });
}

bool ReplaceMultipleInto(const std::string& tableName, const std::vector<Texts>& valuesList, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.ReplaceListInto(tableName, valuesList); });
}

bool BatchReplaceInto(const std::string& tableName, const std::vector<BatchUpdateItem>& list, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.BatchReplaceInto(tableName, list); });
}

bool UpdateValues(const std::string& tableName, const Texts& colNames, const Texts& colValues, const std::string& key,
                  const std::string& operation, const std::string& value, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) {
    return sql.UpdateValues(tableName, colNames, colValues, key, operation, value);
  });
}

bool UpdateValues(const std::string& tableName, const BatchUpdateItem& updateItem, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.UpdateValues(tableName, updateItem); });
}

bool BatchUpdateValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& batchUpdateItems,
                          std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.BatchUpdateValuesAnd(tableName, batchUpdateItems); });
}

bool BatchDeleteValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& batchUpdateItems,
                          std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.BatchDeleteValuesAnd(tableName, batchUpdateItems); });
}

// Two separate calls would release the mutex between deleting and replacing, and another thread
// could then read the table without either set of rows.
bool ExchangeRows(const std::string& tableName, const std::vector<BatchUpdateItem>& deleted,
                  const std::vector<BatchUpdateItem>& replaced, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.ExchangeRows(tableName, deleted, replaced); });
}

bool RewriteTable(const std::string& tableName, const std::vector<BatchUpdateItem>& rows, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.RewriteTable(tableName, rows); });
}

bool DeleteValuesOR(const std::string& tableName, const Texts& colNames, const Texts& operations,
                    const Texts& colValues, std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.DeleteValuesOR(tableName, colNames, operations, colValues); });
}

// With CanSaveDB off the result is an empty optional, not a table without rows, so test it before
// use.
std::optional<DataTable> ReadTable(const std::string& tableName, const Texts& items, const Texts& colNames,
                                   const Texts& operations, const Texts& colValues, std::string_view dbName) {
  return Operate(__func__, dbName,
                 [&](KDSqliteHelp& sql) { return sql.ReadTable(tableName, items, colNames, operations, colValues); });
}

std::optional<DataTable> ReadFullTable(const std::string& tableName, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.ReadFullTable(tableName); });
}

// Because value_or is applied inside the lambda, a refused call and a failed load look the same to
// the caller. ReadFullTable keeps the optional.
DataTable LoadDataTable(const std::string& tableName, std::string_view dbName) {
  return Operate(__func__, dbName, [&](KDSqliteHelp& sql) { return sql.LoadTable(tableName).value_or(DataTable{}); });
}

}  // namespace KDSqliteMgr
