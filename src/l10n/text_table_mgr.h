// The table of every text in every language, loaded on first use.
#pragma once

#include <string>

#include "l10n/text_id.h"
#include "tables/records/config_records.h"
#include "tables/table_data_mgr.h"

namespace TextTableMgr {

/// Until it has a handler, every lookup finds nothing.
extern TableTextProvider Event_OnLoadOneTableData;

void LoadAllTableData();
/// The next lookup loads the table again.
void UnloadAllTableData();

/// Empty for an unknown id.
Ref<const TextTableData> GetSingleTextTableData(TextId id);
/// In file order.
const TableRows<TextTableData>& GetAllTextTableData();

std::string GetTableDataVersion();

}  // namespace TextTableMgr
