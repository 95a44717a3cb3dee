/*
 * Runs the SQLite helper against a small table of cells in a fresh database, and compares the
 * table's whole content as text after each group of calls. Calls that fail return false and log a
 * line, so the tests check the result, the log and the unchanged rows together. Batches are all or
 * nothing, while ReplaceListInto keeps what came before the fault. The last tests cover a database
 * whose folder is missing, the example, and the timed store built on the helper.
 */
#include "storage/kd_sqlite_help.h"

#include "storage/kd_sqlit_dome.h"
#include "storage/save_in_time.h"
#include "storage/storage_test.h"

namespace {

using namespace KDSqlit;
using namespace testing;

class SqliteHelper : public StorageTest {
 protected:
  SqliteHelper() {
    // Only x is unique: replacing a row with x 1 and y 9 removes the one at 1,1.
    sql.CreateAndInsertTable("cells", {"x", "y", "flag", "n"}, {"INT", "INT", "BIT", "INT"}, "x", {"x", "y"},
                             {"ASC", "ASC"}, {"x", "y", "flag", "n"},
                             {{"1", "1", "False", "0"}, {"2", "5", "False", "0"}});
  }

  // Key names and values come first, then the columns to set and their values.
  static BatchUpdateItem Cell(int x, int y, bool flag, SqlValue n) {
    return {{"x", "y"}, {x, y}, {"flag", "n"}, {flag, n}};
  }
  // Without the ORDER BY, SQLite promises no order, and the comparisons as text need one.
  std::string Cells() { return TextOf(sql.ExecuteQuery("SELECT * FROM cells ORDER BY x")); }

  // Must match the two rows that the constructor inserts.
  static constexpr const char* kUntouched = "1,1,False,0;2,5,False,0";
  KDSqliteHelp sql{"test.db"};
};

TEST_F(SqliteHelper, KeyedBatches) {
  sql.BatchReplaceInto("cells", {Cell(3, 4, true, 7), Cell(1, 9, true, 1)});
  // Both keys have to match: no row has x 3 and y 0, so the 99 is written nowhere.
  sql.BatchUpdateValuesAnd("cells", {Cell(2, 5, true, 2), Cell(3, 0, false, 99)});
  EXPECT_EQ(Cells(), "1,9,True,1;2,5,True,2;3,4,True,7");
  // Only the first two keys count: 3,4 goes although its n is 7 and not 1000. The pair 1,1 matches
  // nothing, as that row now has y 9.
  sql.BatchDeleteValuesAnd("cells", {{{"x", "y", "n"}, {3, 4, 1000}}, {{"x", "y"}, {1, 1}}});
  EXPECT_EQ(Cells(), "1,9,True,1;2,5,True,2");
}

TEST_F(SqliteHelper, Conditions) {
  // Conditions are joined with AND: of the rows with n 0, only the one at 2,5 has x above 1.
  EXPECT_EQ(TextOf(sql.ReadTable("cells", {"y"}, {"x", "n"}, {">", "="}, {"1", "0"})), "5");
  sql.DeleteValueAND("cells", {"x", "y"}, {"=", "="}, {"1", "5"});
  // The quotes stay part of the value, which equals no x; as SQL, the text would match every row.
  sql.DeleteValuesOR("cells", {"x"}, {"="}, {"0' OR '1'='1"});
  EXPECT_EQ(Cells(), kUntouched);
  // Joined with OR, x 1 takes the first row and y 5 the second.
  sql.DeleteValuesOR("cells", {"x", "y"}, {"=", "="}, {"1", "5"});
  EXPECT_EQ(Cells(), "");
}

TEST_F(SqliteHelper, ValuesComeBackAsTheTypeAskedFor) {
  // One more than 2 to the power of 53, which a double cannot hold, so a detour through floating
  // point would change it.
  constexpr int64_t kStamp = 9007199254740993;
  sql.BatchReplaceInto("cells", {Cell(1, 0, true, 2.75f), Cell(2, 0, false, kStamp), Cell(3, 0, false, 3.0f)});
  const auto rows = sql.LoadTable("cells").value().rows;
  EXPECT_TRUE(rows.at(0)["flag"].AsBool());
  EXPECT_FALSE(rows.at(1)["flag"].AsBool());
  EXPECT_EQ(rows.at(0)["n"].AsFloat(), 2.75f);
  // 2.75 is rounded to 3; cutting it off would give 2.
  EXPECT_EQ(rows.at(0)["n"].AsInt(), 3);
  EXPECT_EQ(rows.at(1)["n"].AsInt64(), kStamp);
  // SQLite stores 3.0 as the integer 3 in an INT column, and it must still read as a float.
  EXPECT_EQ(rows.at(2)["n"].AsFloat(), 3.0f);
  EXPECT_ANY_THROW(rows.at(0)["missing"]);
}

TEST_F(SqliteHelper, AFailedCallIsLoggedAndChangesNothing) {
  const BatchUpdateItem unknownColumn{{"x"}, {2}, {"nope"}, {1}};
  // Each call is paired with a part of its log line. In the last three, the first item is valid
  // and a later one fails, so the unchanged cells show that the whole batch was undone.
  const std::pair<std::function<bool()>, const char*> cases[] = {
      {[&] { return sql.CreateTable("cells", {"a"}, {"INT"}, ""); }, "already exists"},
      {[&] { return sql.CreateAndInsertTable("t", {}, {}, "", {}, {}, {}, {}); }, "致命错误"},
      {[&] { return sql.ReplaceInto("cells", {"1", "2", "3"}); }, "test.db: values.length != fieldCount"},
      {[&] { return sql.UpdateValues("cells", {"n"}, {}, "x", "=", "1"); }, "colNames.length != colvalues.length"},
      {[&] { return sql.DeleteValuesOR("cells", {"x"}, {}, {"1"}); }, "!= operations.length"},
      {[&] { return sql.DeleteValuesOR("cells", {"nope"}, {"!="}, {"1"}); }, "no such column"},
      {[&] { return sql.BatchDeleteValuesAnd("cells", {Cell(1, 1, false, 0), {{"x"}, {2}}}); }, "too few keys"},
      {[&] { return sql.BatchInsterValues("cells", {"x"}, {{"7"}, {"1"}}); }, "UNIQUE"},
      {[&] { return sql.BatchUpdateValuesAnd("cells", {Cell(1, 1, true, 9), unknownColumn}); }, "no such column"},
  };
  for (const auto& [call, fault] : cases) {
    EXPECT_FALSE(call()) << fault;
    // Exactly one line for each failed call.
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr(fault)));
    EXPECT_EQ(Cells(), kUntouched) << fault;
  }
  // No transaction was left open, so another connection sees the next write.
  sql.DeleteTable("cells");
  EXPECT_EQ(TextOf(KDSqliteHelp("test.db").LoadTable("cells")), "");
}

TEST_F(SqliteHelper, AListKeepsTheRowsBeforeTheOneThatFails) {
  // The second row has one value for four columns. The first stays replaced and the third is never
  // reached.
  EXPECT_FALSE(sql.ReplaceListInto("cells", {{"1", "1", "True", "1"}, {"2"}, {"3", "3", "True", "3"}}));
  EXPECT_THAT(log.Take(), SizeIs(1));
  EXPECT_EQ(Cells(), "1,1,True,1;2,5,False,0");
}

TEST_F(SqliteHelper, AMissingTableLoadsWithoutColumns) {
  sql.DeleteTable("cells");
  // DeleteTable removes the rows but keeps the table with its four columns; only DropTable removes
  // the table itself.
  EXPECT_THAT(sql.LoadTable("cells").value().columns, SizeIs(4));
  EXPECT_TRUE(sql.DropTable("cells"));
  EXPECT_FALSE(sql.DropTable("cells"));
  EXPECT_THAT(sql.LoadTable("cells").value().columns, IsEmpty());
}

TEST_F(SqliteHelper, AWholeMapFitsInOneInsert) {
  Texts names;
  for (int i = 0; i < 31; ++i) names.push_back(fmt::format("c{}", i));
  // 1600 rows of 31 columns make 49600 values, more than SQLite by default lets one statement bind
  // as parameters.
  sql.CreateAndInsertTable("map", names, Texts(31, "INT"), "", {}, {}, names, std::vector(1600, Texts(31, "1")));
  EXPECT_EQ(TextOf(sql.ExecuteQuery("SELECT count(*) FROM map")), "1600");
}

TEST_F(SqliteHelper, EachCallIsToldOfWhileItsFolderIsMissingAndItRecoversOnceItExists) {
  // SQLite creates a missing file but not a missing folder, so opening fails here and again in
  // each call below.
  KDSqliteHelp late("later/late.db");
  EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("later/late.db")));
  EXPECT_FALSE(late.CreateTable("t", {"a"}, {"INT"}, ""));
  EXPECT_FALSE(late.ReplaceInto("t", {"1"}));
  EXPECT_FALSE(late.CheckHasTable("t"));
  EXPECT_THAT(log.Take(), ElementsAre(AllOf(HasSubstr("later/late.db"), HasSubstr("CreateTable")),
                                      HasSubstr("ReplaceInto"), HasSubstr("CheckHasTable")));
  Files::CreateFolder(Folders::Data() / "later");
  // False now means that there is no such table. The same object then creates one, so the failed
  // opening did not disable it for good.
  EXPECT_FALSE(late.CheckHasTable("t"));
  EXPECT_TRUE(late.CreateTable("t", {"a"}, {"INT"}, ""));
}

TEST_F(SqliteHelper, TheExampleRunsAgainAndAgain) {
  // The second run meets what the first left behind and must give the same single row.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(TextOf(RunKDSqlitDome()), "1,Anna");
}

TEST_F(SqliteHelper, TheTimedStoreFlagsEmptiedCells) {
  const Texts names{"x", "y", "delete_flag"};
  // The number in the file's name is the one passed to Init below.
  KDSqliteHelp("7_in_time.db")
      .CreateAndInsertTable("map_object_data", names, Texts(3, "INT"), "", {}, {}, names,
                            {{"1", "2", "0"}, {"2", "1", "0"}});
  SaveInTime store;
  // The file already exists, but before Init the store has no cache to report.
  EXPECT_FALSE(store.HaveCache());
  store.Init(7);
  // Flags the cell at x 2, y 1 and keeps its row. The other row has the same numbers swapped, so
  // mixed-up coordinates would show.
  store.SQLExecuteNonQuery({{2, 1}});
  EXPECT_EQ(TextOf(store.LoadTable("map_object_data")), "1,2,0;2,1,1");
  store.DeleteDataTable();
  EXPECT_FALSE(store.HaveCache());
}

}  // namespace
