// A fixture whose tables are the texts that the test puts into `texts`.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "base/random.h"
#include "support/log_capture.h"
#include "tables/table_data_mgr.h"

class TablesTest : public testing::Test {
 protected:
  TablesTest() { Random::Seed(1); }

  ~TablesTest() override {
    // The handler captures `this`, so it must be removed before the members it reads are
    // destroyed.
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider);
    TableDataMgr::UnloadAllTableData();
    // Fails a test that leaves a log line behind, so expected lines must be taken in the test
    // itself.
    EXPECT_THAT(log.Take(), testing::IsEmpty());
  }

  int AddProvider() {
    return TableDataMgr::Event_OnLoadOneTableData.Add([this](const std::string& name) {
      ++requests;
      // A table for which the test gave no text is answered with an empty string.
      return texts[name];
    });
  }

  std::map<std::string, std::string> texts;
  int requests = 0;
  LogCapture log;
  int provider = AddProvider();
};
