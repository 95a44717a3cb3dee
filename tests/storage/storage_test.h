// A fixture with an empty data folder and a signed-in user. A test must take every line that it makes the code log.
#pragma once

#include <gmock/gmock.h>

#include "base/strings.h"
#include "storage/kd_sqlite_mgr.h"
#include "support/log_capture.h"
#include "support/temp_data_folder.h"

class StorageTest : public testing::Test {
 protected:
  static constexpr int kUser = 42;

  StorageTest() { KDSqliteMgr::SqlInit(kUser); }

  ~StorageTest() override {
    KDSqliteMgr::CanSaveDB = true;
    KDSqliteMgr::CloseAllDB();
    EXPECT_THAT(log.Take(), testing::IsEmpty());
  }

  /// The rows as "1,a;2,b".
  static std::string TextOf(const std::optional<KDSqlit::DataTable>& table) {
    std::vector<std::string> rows;
    for (const auto& row : table.value().rows) rows.push_back(Strings::Join(ToTexts(row.values), ","));
    return Strings::Join(rows, ";");
  }

  TempDataFolder folder;
  LogCapture log;
};
