/*
 * Exercises the per-user SQLite files through the calls that create, look up, load and delete
 * tables. The fixture signs in user 42 first; SqlInit then switches whose files the calls without
 * a path reach, so its place among them matters. Closing is tested against a concurrent writer.
 */
#include <thread>

#include "storage/storage_test.h"

namespace {

using namespace KDSqliteMgr;
using namespace testing;

class UserDatabases : public StorageTest {
 protected:
  static void MakeTable(std::string_view dbName = {}) { CreateTable("t", {"id", "n"}, {"INT", "INT"}, "id", dbName); }
  static bool Exists(const char* file) { return Files::Exists(Folders::Data() / file); }
};

TEST_F(UserDatabases, AnyNameButTheGameSystemPathIsTheMapDatabase) {
  MakeTable();
  EXPECT_TRUE(CheckHasTable("t", "DB/7/7_GameSystem.db"));
  // Has to precede the lookup below, which creates this file even though it finds no table there.
  EXPECT_FALSE(Exists("DB/42/42_GameSystem.db"));
  EXPECT_FALSE(CheckHasTable("t", "DB/42/42_GameSystem.db"));
  EXPECT_TRUE(Exists("DB/42/42_Map.db"));
  EXPECT_TRUE(Exists("DB/42/42_GameSystem.db"));
}

TEST_F(UserDatabases, EachUserHasTheirOwnAndOnlyTheNamedUsersAreDeleted) {
  MakeTable();
  SqlInit(7);
  EXPECT_FALSE(CheckHasTable("t"));
  // User 7 is signed in by now, so this deletes the files of someone other than the current user.
  DeleteSelfDB(kUser);
  EXPECT_TRUE(Exists("DB/7/7_Map.db"));
  SqlInit(kUser);
  EXPECT_FALSE(CheckHasTable("t"));
}

TEST_F(UserDatabases, NothingIsWrittenBetweenARepairAndTheRelaunch) {
  MakeTable();
  DeleteAllDB();
  CanSaveDB = false;
  MakeTable();
  EXPECT_THAT(LoadDataTable("t").rows, IsEmpty());
  EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("CreateTable"), HasSubstr("警告:数据库目前不再接受保存!")));
  EXPECT_FALSE(Files::FolderExists(Folders::Data() / "DB"));

  CanSaveDB = true;
  SqlInit(kUser);
  MakeTable();
  EXPECT_TRUE(CheckHasTable("t"));
}

TEST_F(UserDatabases, ADamagedFileIsNamedAndReadsAsEmpty) {
  Files::Write(GetDBPath() / "42_Map.db", std::string(4096, 'x'));
  EXPECT_THAT(LoadDataTable("t").rows, IsEmpty());
  // Each also accepts an empty list, hence the separate check that something was logged.
  EXPECT_THAT(log.Take(), AllOf(Not(IsEmpty()), Each(HasSubstr("42_Map.db"))));
}

TEST_F(UserDatabases, NoRowIsLostWhileAWorkerWritesAndTheMainThreadSavesAndCloses) {
  constexpr int kRounds = 60;
  const auto row = [](int id) { return BatchUpdateItem{{"id"}, {id}, {"n"}, {id}}; };
  MakeTable();
  std::thread worker([&] {
    // Ids never overlap: round 2 writes 6 and 7 here and 8 on the main thread, so 60 rounds leave
    // 180 rows.
    for (int i = 0; i < kRounds; ++i) BatchReplaceInto("t", {row(3 * i), row(3 * i + 1)});
  });
  for (int i = 0; i < kRounds; ++i) {
    BatchReplaceInto("t", {row(3 * i + 2)});
    BatchUpdateValuesAnd("t", {row(3 * i + 2)});
    // Runs at rounds 0, 10 and so on to 50, possibly while the worker is mid-batch.
    if (i % 10 == 0) CloseAllDB();
  }
  worker.join();
  EXPECT_THAT(LoadDataTable("t").rows, SizeIs(3 * kRounds));
}

}  // namespace
