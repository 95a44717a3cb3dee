// The one way to the configuration tables. Main thread only.
//
// This header brings every row type with its accessors (see table_row.h), the rolls and the derived lookups. A header
// that only names a row type includes its topic from rows/ instead.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tables/game_constants.h"
#include "tables/lookups.h"
#include "tables/object_ids.h"
#include "tables/rolls.h"
#include "tables/rows/activities.h"
#include "tables/rows/chapters.h"
#include "tables/rows/combat.h"
#include "tables/rows/companion.h"
#include "tables/rows/defence.h"
#include "tables/rows/guilds.h"
#include "tables/rows/items.h"
#include "tables/rows/life_cycle.h"
#include "tables/rows/map_events.h"
#include "tables/rows/player.h"
#include "tables/rows/purchases.h"
#include "tables/rows/ranks.h"
#include "tables/rows/shops.h"
#include "tables/rows/tasks.h"
#include "tables/rows/world.h"
#include "tables/table_enums.h"

/// Where the texts of the tables come from. Every handler is asked, and the last one's answer counts.
class TableTextProvider {
 public:
  /// From a resource name, such as "MonsterTableData" or "versionInfo", to its text; empty when there is none.
  using Handler = std::function<std::string(const std::string& name)>;

  /// Gives an id for Remove.
  int Add(Handler handler);
  void Remove(int id);

  bool HasHandler() const { return !handlers_.empty(); }
  std::string Ask(const std::string& name) const;

 private:
  std::map<int, Handler> handlers_;
  int lastId_ = 0;
};

namespace TableDataMgr {

/// Until it has a handler every table reads as empty, and stays unloaded.
extern TableTextProvider Event_OnLoadOneTableData;

/// Parses the tables that nobody has read yet, so that play never stalls on a first read.
void LoadAllTableData();
/// The next read of each table parses it again. Rows that are held, and the index by kind, stay as they are.
void UnloadAllTableData();
/// The resource names of all tables, in load order.
std::vector<std::string> GetTableNames();

/// The text "versionInfo", asked for anew on each call.
std::string GetTableDataVersion();

/// Rebuilds the index behind GetObjectsByType.
void Initialize();
/// The objects of one kind in table order, as of the last Initialize.
const TableRows<MapObjectTableData>& GetObjectsByType(int objectType);

}  // namespace TableDataMgr
