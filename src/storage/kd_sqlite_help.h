// One connection to one SQLite file, with operations on whole tables and rows. It takes no lock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/debug.h"
#include "storage/sql_statement.h"

namespace SQLite {
class Database;
}

namespace KDSqlit {

/// Only ExecuteQuery throws. Every other operation logs its failure with the file's name and gives false or none; while
/// the file cannot be opened, each failing operation is a warning that names it. A damaged file is deleted and made
/// anew, with an error logged.
class KDSqliteHelp {
 public:
  /// Told the name of each database file that a new helper has made.
  static std::function<void(const std::string& name)> Delegate_CreateDB;

  /// Opens or creates a file, named relative to the data folder. Its folder must exist; if it does not yet,
  /// CheckHasTable and LoadTable try again.
  explicit KDSqliteHelp(std::string connectionString);
  ~KDSqliteHelp();

  /// Final: the helper does not open the file again.
  void CloseConnection();

  DataTable ExecuteQuery(const std::string& queryString, const std::vector<SqlValue>& values = {});

  bool CheckHasTable(const std::string& tableName);
  /// `key` is the primary key column, or empty.
  bool CreateTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes, const std::string& key);
  bool CreateTableIndex(const std::string& tableName, const Texts& colName, const Texts& colTypes);
  /// The table; its index if index columns are given; all rows or none if insert names are given.
  bool CreateAndInsertTable(const std::string& tableName, const Texts& createTableColNames,
                            const Texts& createTableColTypes, const std::string& createTablekey,
                            const Texts& creatIndexColName, const Texts& createIndexColTypes, const Texts& insertNames,
                            const std::vector<Texts>& allList);
  /// Deletes every row; the table stays.
  bool DeleteTable(const std::string& tableName);
  /// False, and no failure, when there is no such table.
  bool DropTable(const std::string& tableName);

  // These take a value for every column, in table order. A list stops at its first failing row, keeping those before.
  bool InsertValue(const std::string& tableName, const Texts& values);
  bool ReplaceInto(const std::string& tableName, const Texts& values);
  bool ReplaceListInto(const std::string& tableName, const std::vector<Texts>& values);
  /// Positional too: each item's key values, then its column values.
  bool BatchReplaceInto(const std::string& tableName, const std::vector<BatchUpdateItem>& list);

  // These change all rows or none.
  bool BatchInsterValues(const std::string& tableName, const Texts& colNames, const std::vector<Texts>& allList);
  bool UpdateValues(const std::string& tableName, const Texts& colNames, const Texts& colValues, const std::string& key,
                    const std::string& operation, const std::string& value);
  bool UpdateValues(const std::string& tableName, const BatchUpdateItem& updateItem);
  bool BatchUpdateValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& batchUpdateItems);
  /// For a table without a primary key: deletes the rows that match an item of either list in its first two keys, and
  /// adds the `replaced` ones by position.
  bool ExchangeRows(const std::string& tableName, const std::vector<BatchUpdateItem>& deleted,
                    const std::vector<BatchUpdateItem>& replaced);
  /// Leaves exactly these rows, which are positional.
  bool RewriteTable(const std::string& tableName, const std::vector<BatchUpdateItem>& rows);

  bool DeleteValueAND(const std::string& tableName, const Texts& colNames, const Texts& operations,
                      const Texts& colValues);
  bool DeleteValuesOR(const std::string& tableName, const Texts& colNames, const Texts& operations,
                      const Texts& colValues);
  /// Matches the first two keys of each item and ignores any others.
  bool BatchDeleteValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& list);

  std::optional<DataTable> ReadFullTable(const std::string& tableName);
  /// The columns `items` of the rows that meet every condition.
  std::optional<DataTable> ReadTable(const std::string& tableName, const Texts& items, const Texts& colNames,
                                     const Texts& operations, const Texts& colValues);
  /// As ReadFullTable, but a missing table is no failure: it has no columns and no rows.
  std::optional<DataTable> LoadTable(const std::string& tableName);

 private:
  void Open();
  SQLite::Database& Connection();
  bool HasTable(const std::string& tableName);
  void RequireFieldCount(const std::string& tableName, size_t count);

  /// Logs what `work` throws, as told by the operation at `where`.
  bool Attempt(const std::function<void()>& work, Debug::Where where = Debug::Where::current());
  DataTable Run(const Statement& statement) { return ExecuteQuery(statement.text, statement.values); }
  void RunEach(const std::vector<Statement>& statements);
  void RunAllOrNone(const std::vector<Statement>& statements);
  /// Commits once, at the end; what was done before a failure stays done.
  void InOneCommit(const std::function<void()>& work);

  std::string name_;
  std::unique_ptr<SQLite::Database> dbConnection;
  bool closed_ = false;
};

}  // namespace KDSqlit
