// Where all gameplay code reports what counts toward tasks.
#pragma once

#include "base/ref.h"
#include "tables/table_enums.h"

struct MapObjectTableData;

namespace TaskMgr {

void UpdateTask(TaskType type, int count);
void UpdateTask(TaskType type, Ref<const MapObjectTableData> tableData, int count);

/// Whether that kind counts for the base camp in the current game state.
bool CanUpdateTask(TaskType type);

}  // namespace TaskMgr
