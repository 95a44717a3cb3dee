#include "base/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tables/records/map_template.h"
#include "tables/tables_test.h"

namespace {

using StarterContent = TablesTest;

TEST_F(StarterContent, EveryBakedTableLoadsWithoutAnErrorLine) {
  for (const std::string& name : TableDataMgr::GetTableNames()) {
    texts[name] = Files::Read(Folders::Assets() / "Table" / (name + ".json"));
  }
  TableDataMgr::LoadAllTableData();
  TableDataMgr::Initialize();
  EXPECT_THAT(log.Take(), testing::IsEmpty());
  EXPECT_FALSE(TableDataMgr::GetObjectsByType(ObjectKind::kBaseCamp).empty());
}

TEST_F(StarterContent, TheFixedMapTemplatesCoverTheirGrids) {
  for (const char* file : {"Base_Camp.json", "Defensive_Camp.json", "guide_map.json"}) {
    const auto map = FromJson<MapDataCache>(Files::Read(Folders::Assets() / "Map" / file));
    EXPECT_GT(map.width, 0) << file;
    EXPECT_EQ(std::ssize(map.dataList), map.width * map.height) << file;
  }
}

}  // namespace
