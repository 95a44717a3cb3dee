/*
 * Registers the reader of the asset files before the tables are initialized, inside a static
 * local's initializer, so later calls, even from other threads, load nothing again.
 */
#include "support/server/shipped_tables.h"

#include <string>

#include "platform/files.h"
#include "platform/folders.h"
#include "tables/table_data_mgr.h"

void LoadShippedTables() {
  static const bool loaded = [] {
    TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
      return Files::Read(Folders::Assets() / "Table" / (name + (name == "versionInfo" ? ".txt" : ".json")));
    });
    TableDataMgr::Initialize();
    return true;
  }();
  (void)loaded;
}
