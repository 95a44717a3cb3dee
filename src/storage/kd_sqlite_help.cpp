/*
 * Runs operations on one SQLite file and turns their exceptions into a log entry and a false or
 * empty result. An operation hands its work to Attempt; inside, the Sql builders make statements
 * with bound values, and Run, RunEach, RunAllOrNone or InOneCommit execute them. The last two
 * differ in what a failure leaves behind: nothing, or the rows before it. The constructor and
 * HasTable open the file, and the rest go through Connection, which throws while it is not open.
 */
#include "storage/kd_sqlite_help.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "base/debug.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace KDSqlit {
namespace {

void Bind(SQLite::Statement& query, const std::vector<SqlValue>& values) {
  for (int index = 1; const SqlValue& value : values) {
    // SQLite numbers its parameters from 1. Whatever is not an integer goes in as text, so a null
    // is written as an empty text, and a fraction relies on the column's affinity to become a
    // number again.
    if (value.IsInteger()) {
      query.bind(index++, value.AsInt64());
    } else {
      query.bind(index++, value.AsText());
    }
  }
}

// Goes by what the cell really holds, not by the declared type of its column. A blob matches none
// of the tests and comes out as text.
SqlValue ValueOf(const SQLite::Column& cell) {
  if (cell.isNull()) return {};
  if (cell.isInteger()) return static_cast<int64_t>(cell.getInt64());
  if (cell.isFloat()) return cell.getDouble();
  return cell.getString();
}

std::vector<DataColumn> ColumnsOf(const SQLite::Statement& query) {
  std::vector<DataColumn> columns;
  for (int i = 0; i < query.getColumnCount(); ++i) {
    DataColumn& column = columns.emplace_back(query.getColumnName(i));
    try {
      column.type = query.getColumnDeclaredType(i);
    } catch (const SQLite::Exception&) {
      // A computed column has no declared type.
    }
  }
  return columns;
}

/// Every statement is built before the first one runs, so a malformed row stops the call with nothing written.
template <class Row, class Build>
std::vector<Statement> StatementsFor(const std::vector<Row>& rows, Build build) {
  std::vector<Statement> statements;
  statements.reserve(rows.size());
  for (const Row& row : rows) statements.push_back(build(row));
  return statements;
}

// A statement for each row: a whole map has more values than SQLite lets one statement bind.
std::vector<Statement> Inserts(const std::string& table, const Texts& names, const std::vector<Texts>& rows) {
  return StatementsFor(rows, [&](const Texts& row) { return Sql::Insert(table, names, row); });
}

/// A file that SQLite does not take for a sound database.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::unique_ptr<SQLite::Database> Connect(const std::string& path) {
  // SQLite opens a file lazily, so one that is no database at all shows itself only at the first
  // statements, which therefore belong inside this try.
  try {
    auto connection = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // A commit then survives a kill without making the frame wait for the disk.
    connection->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    const std::string check = connection->execAndGet("PRAGMA quick_check").getString();
    // Not a SQLite::Exception, so it passes the handler below. Unwinding destroys `connection`,
    // which closes the file before Open deletes it.
    if (check != "ok") throw Damaged(check);
    return connection;
  } catch (const SQLite::Exception& error) {
    // Just these two codes lead to the file being deleted. Any other error, such as a locked file,
    // is passed on and leaves the data on disk.
    if (error.getErrorCode() == SQLITE_CORRUPT || error.getErrorCode() == SQLITE_NOTADB) throw Damaged(error.what());
    throw;
  }
}

}  // namespace

std::function<void(const std::string&)> KDSqliteHelp::Delegate_CreateDB;

KDSqliteHelp::KDSqliteHelp(std::string connectionString) : name_(std::move(connectionString)) {
  Attempt([&] {
    // Asked before Open, which creates the file. A damaged file did exist, so Open alone reports
    // its rebuilding and the delegate is not told twice.
    const bool existed = Files::Exists(Folders::Data() / name_);
    Open();
    if (!existed && Delegate_CreateDB) Delegate_CreateDB(name_);
  });
}

// Defined here because the header only declares SQLite::Database, and unique_ptr needs the
// complete type to destroy it.
KDSqliteHelp::~KDSqliteHelp() = default;

void KDSqliteHelp::Open() {
  // Makes repeated calls harmless, so HasTable can call this each time as its retry.
  if (dbConnection || closed_) return;
  const std::string path = (Folders::Data() / name_).string();
  try {
    dbConnection = Connect(path);
    return;
  } catch (const Damaged& damage) {
    // Only a copy: what the server holds is laid over it at the login.
    Debug::LogError(fmt::format("本地数据库已损坏，删除后重建：{}（{}）", name_, damage.what()));
  }
  // The write-ahead log and its index go along with the main file, so that nothing of the old
  // database is carried into the new one.
  for (const char* suffix : {"", "-wal", "-shm"}) Files::Delete(path + suffix);
  // A second failure is not caught here; it reaches the Attempt of the caller.
  dbConnection = Connect(path);
  if (Delegate_CreateDB) Delegate_CreateDB(name_);
}

void KDSqliteHelp::CloseConnection() {
  dbConnection.reset();
  // Besides blocking Open, this makes Attempt report later failures as errors and not as a file
  // that could not be opened.
  closed_ = true;
}

SQLite::Database& KDSqliteHelp::Connection() {
  if (!dbConnection) throw std::runtime_error("the database is not open");
  return *dbConnection;
}

bool KDSqliteHelp::Attempt(const std::function<void()>& work, Debug::Where where) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    // With a connection, or after a deliberate close, the operation itself is at fault. Otherwise
    // the file could not be opened, and the warning carries the place of the calling operation.
    if (dbConnection || closed_) {
      Debug::LogException(std::runtime_error(fmt::format("{}: {}", name_, error.what())));
    } else {
      // A warning: the game goes on without its local copy, which the server's data replaces.
      Debug::LogWarning(fmt::format("本地数据库无法打开，本次不保存本地数据：{}（{}）", name_, error.what()), where);
    }
    return false;
  }
}

// SQLite compiles just the first statement of a text, so pass one at a time. A statement that
// yields no rows gives an empty table.
DataTable KDSqliteHelp::ExecuteQuery(const std::string& queryString, const std::vector<SqlValue>& values) {
  SQLite::Statement query(Connection(), queryString);
  Bind(query, values);
  DataTable table{ColumnsOf(query), {}};
  // One shared copy of the columns serves all rows, so a row can still look up names after its
  // table is gone.
  const auto columns = MakeRef<const std::vector<DataColumn>>(table.columns);
  while (query.executeStep()) {
    DataRow& row = table.rows.emplace_back(columns);
    for (int i = 0; i < query.getColumnCount(); ++i) row.values.push_back(ValueOf(query.getColumn(i)));
  }
  return table;
}

void KDSqliteHelp::RunEach(const std::vector<Statement>& statements) {
  std::optional<SQLite::Statement> query;
  for (const Statement& statement : statements) {
    // Neighbours with the same text share one compiled statement: 500 inserts into the same
    // columns compile once. Each Bind overwrites all the values of the row before.
    if (!query || query->getQuery() != statement.text) query.emplace(Connection(), statement.text);
    Bind(*query, statement.values);
    query->exec();
    // SQLite refuses to bind new values to a statement that has run and was not reset.
    query->reset();
  }
}

void KDSqliteHelp::RunAllOrNone(const std::vector<Statement>& statements) {
  // A savepoint, because this may run inside InOneCommit.
  Connection().exec("SAVEPOINT batch");
  try {
    RunEach(statements);
    // Outside a transaction the savepoint began one, and this commits it. Inside InOneCommit the
    // rows still wait for the outer commit.
    Connection().exec("RELEASE batch");
  } catch (...) {
    // ROLLBACK TO undoes the rows but keeps the savepoint, hence the RELEASE. tryExec returns an
    // error code and does not throw, so the first error is the one passed on.
    Connection().tryExec("ROLLBACK TO batch; RELEASE batch");
    throw;
  }
}

void KDSqliteHelp::InOneCommit(const std::function<void()>& work) {
  SQLite::Transaction transaction(Connection());
  try {
    work();
  } catch (...) {
    // The destructor of an uncommitted Transaction rolls back, so the commit is needed here too.
    // If the third of five rows fails, the first two stay, the last two are not tried, and the
    // caller still gets the exception.
    transaction.commit();
    throw;
  }
  transaction.commit();
}

bool KDSqliteHelp::HasTable(const std::string& tableName) {
  Open();
  // After CloseConnection there is no connection, and the answer is false without an exception.
  return dbConnection && dbConnection->tableExists(tableName);
}

void KDSqliteHelp::RequireFieldCount(const std::string& tableName, size_t count) {
  // Compiled but not run: that is enough to learn the number of columns. Values without names are
  // matched by position, so the count has to agree.
  const SQLite::Statement query(Connection(), Sql::Select(tableName).text);
  if (std::cmp_not_equal(query.getColumnCount(), count)) throw std::invalid_argument("values.length != fieldCount");
}

// False can also mean that the check failed, so it does not prove that the table is missing.
bool KDSqliteHelp::CheckHasTable(const std::string& tableName) {
  bool found = false;
  Attempt([&] { found = HasTable(tableName); });
  return found;
}

bool KDSqliteHelp::CreateTable(const std::string& tableName, const Texts& colNames, const Texts& colTypes,
                               const std::string& key) {
  return Attempt([&] { Run(Sql::CreateTable(tableName, colNames, colTypes, key)); });
}

bool KDSqliteHelp::CreateTableIndex(const std::string& tableName, const Texts& colName, const Texts& colTypes) {
  return Attempt([&] { Run(Sql::CreateIndex(tableName, colName, colTypes)); });
}

bool KDSqliteHelp::CreateAndInsertTable(const std::string& tableName, const Texts& createTableColNames,
                                        const Texts& createTableColTypes, const std::string& createTablekey,
                                        const Texts& creatIndexColName, const Texts& createIndexColTypes,
                                        const Texts& insertNames, const std::vector<Texts>& allList) {
  if (createTableColNames.empty()) {
    Debug::LogError("致命错误：创建表时不能创建一个无任何值的空表");
    return false;
  }
  return Attempt([&] {
    std::vector<Statement> layout{
        Sql::CreateTable(tableName, createTableColNames, createTableColTypes, createTablekey)};
    if (!creatIndexColName.empty())
      layout.push_back(Sql::CreateIndex(tableName, creatIndexColName, createIndexColTypes));
    // Without insert names no row is written, whatever `allList` holds.
    const auto inserts = insertNames.empty() ? std::vector<Statement>{} : Inserts(tableName, insertNames, allList);
    Debug::Log(fmt::format("{}; {} rows", layout.front().text, inserts.size()));
    // If an insert fails, the savepoint takes back all the rows, but the table and its index are
    // still committed. The call then gives false although the table exists.
    InOneCommit([&] {
      RunEach(layout);
      RunAllOrNone(inserts);
    });
  });
}

bool KDSqliteHelp::DeleteTable(const std::string& tableName) {
  return Attempt([&] { Run(Sql::Delete(tableName)); });
}

bool KDSqliteHelp::DropTable(const std::string& tableName) {
  // Checking first lets a missing table give false without a logged error.
  return CheckHasTable(tableName) && Attempt([&] { Run(Sql::DropTable(tableName)); });
}

bool KDSqliteHelp::InsertValue(const std::string& tableName, const Texts& values) {
  return Attempt([&] {
    RequireFieldCount(tableName, values.size());
    Run(Sql::Insert(tableName, {}, values));
  });
}

bool KDSqliteHelp::ReplaceInto(const std::string& tableName, const Texts& values) {
  return Attempt([&] {
    RequireFieldCount(tableName, values.size());
    const Statement statement = Sql::Replace(tableName, values);
    Debug::Log(statement.text);
    Run(statement);
  });
}

bool KDSqliteHelp::ReplaceListInto(const std::string& tableName, const std::vector<Texts>& values) {
  // An empty list counts as false here, while BatchReplaceInto commits nothing and gives true. The
  // return also protects front() below.
  if (values.empty()) return false;
  return Attempt([&] {
    RequireFieldCount(tableName, values.front().size());
    const auto statements = StatementsFor(values, [&](const Texts& row) { return Sql::Replace(tableName, row); });
    InOneCommit([&] { RunEach(statements); });
  });
}

bool KDSqliteHelp::BatchReplaceInto(const std::string& tableName, const std::vector<BatchUpdateItem>& list) {
  return Attempt([&] {
    const auto statements = StatementsFor(list, [&](const auto& item) { return Sql::Replace(tableName, item); });
    InOneCommit([&] { RunEach(statements); });
  });
}

bool KDSqliteHelp::BatchInsterValues(const std::string& tableName, const Texts& colNames,
                                     const std::vector<Texts>& allList) {
  return Attempt([&] { RunAllOrNone(Inserts(tableName, colNames, allList)); });
}

bool KDSqliteHelp::UpdateValues(const std::string& tableName, const Texts& colNames, const Texts& colValues,
                                const std::string& key, const std::string& operation, const std::string& value) {
  return Attempt(
      [&] { Run(Sql::Update(tableName, colNames, colValues, Sql::Where({key}, {operation}, {value}, "AND"))); });
}

bool KDSqliteHelp::UpdateValues(const std::string& tableName, const BatchUpdateItem& updateItem) {
  // True means that the statement ran, not that a row matched: an update that finds no row is no
  // error.
  return Attempt([&] { Run(Sql::Update(tableName, updateItem)); });
}

bool KDSqliteHelp::BatchUpdateValuesAnd(const std::string& tableName,
                                        const std::vector<BatchUpdateItem>& batchUpdateItems) {
  return Attempt([&] {
    RunAllOrNone(StatementsFor(batchUpdateItems, [&](const auto& item) { return Sql::Update(tableName, item); }));
  });
}

bool KDSqliteHelp::DeleteValueAND(const std::string& tableName, const Texts& colNames, const Texts& operations,
                                  const Texts& colValues) {
  return Attempt([&] { Run(Sql::Delete(tableName, Sql::Where(colNames, operations, colValues, "AND"))); });
}

bool KDSqliteHelp::DeleteValuesOR(const std::string& tableName, const Texts& colNames, const Texts& operations,
                                  const Texts& colValues) {
  return Attempt([&] { Run(Sql::Delete(tableName, Sql::Where(colNames, operations, colValues, "OR"))); });
}

bool KDSqliteHelp::BatchDeleteValuesAnd(const std::string& tableName, const std::vector<BatchUpdateItem>& list) {
  return Attempt([&] {
    const auto statements =
        StatementsFor(list, [&](const auto& item) { return Sql::Delete(tableName, Sql::WhereKeys(item, 2)); });
    InOneCommit([&] { RunEach(statements); });
  });
}

bool KDSqliteHelp::ExchangeRows(const std::string& tableName, const std::vector<BatchUpdateItem>& deleted,
                                const std::vector<BatchUpdateItem>& replaced) {
  return Attempt([&] {
    const auto deletion = [&](const auto& item) { return Sql::Delete(tableName, Sql::WhereKeys(item, 2)); };
    auto statements = StatementsFor(deleted, deletion);
    for (const BatchUpdateItem& item : replaced) {
      // Without a primary key a REPLACE merely adds, so the old row has to go first. If two items
      // share their first two keys, the second deletes the first and is the one that stays.
      statements.push_back(deletion(item));
      statements.push_back(Sql::Replace(tableName, item));
    }
    RunAllOrNone(statements);
  });
}

bool KDSqliteHelp::RewriteTable(const std::string& tableName, const std::vector<BatchUpdateItem>& rows) {
  return Attempt([&] {
    // The deletion shares the savepoint with the new rows, so a failing row brings the old
    // contents back. An empty list leaves the table empty.
    std::vector<Statement> statements{Sql::Delete(tableName)};
    for (const BatchUpdateItem& row : rows) statements.push_back(Sql::Replace(tableName, row));
    RunAllOrNone(statements);
  });
}

std::optional<DataTable> KDSqliteHelp::ReadFullTable(const std::string& tableName) {
  std::optional<DataTable> table;
  // Assigned only once the query has finished, so an empty optional means failure and a table
  // without rows means that nothing was found.
  Attempt([&] { table = Run(Sql::Select(tableName)); });
  return table;
}

std::optional<DataTable> KDSqliteHelp::ReadTable(const std::string& tableName, const Texts& items,
                                                 const Texts& colNames, const Texts& operations,
                                                 const Texts& colValues) {
  std::optional<DataTable> table;
  Attempt([&] {
    // No values means no condition, even if column names are given, and every row is read.
    const Statement where = colValues.empty() ? Statement{} : Sql::Where(colNames, operations, colValues, "AND");
    table = Run(Sql::Select(tableName, items, where));
  });
  return table;
}

std::optional<DataTable> KDSqliteHelp::LoadTable(const std::string& tableName) {
  std::optional<DataTable> table;
  // HasTable may open the file first. On a closed helper it gives false, so the result is an empty
  // table and not none.
  Attempt([&] { table = HasTable(tableName) ? Run(Sql::Select(tableName)) : DataTable{}; });
  return table;
}

}  // namespace KDSqlit
