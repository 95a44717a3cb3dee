/*
 * Loads the text table through the provider and holds it in one `DataSet`. Lookups pass through
 * `Table`, which loads first if need be; `UnloadAllTableData` clears both the flag and the rows.
 */
#include "l10n/text_table_mgr.h"

#include "base/debug.h"
#include "base/json.h"
#include "tables/data_set.h"

namespace TextTableMgr {
namespace {

constexpr char kTableName[] = "TextTableData";

DataSet<TextTableData> textData{kTableName};
bool loaded = false;

const DataSet<TextTableData>& Table() {
  LoadAllTableData();
  return textData;
}

}  // namespace

TableTextProvider Event_OnLoadOneTableData;

void LoadAllTableData() {
  // Without a handler the flag stays unset, so a later lookup tries again.
  if (loaded || !Event_OnLoadOneTableData.HasHandler()) return;
  // Set before the outcome is known: a failed load is not repeated at each lookup, but waits for
  // an unload.
  loaded = true;
  auto records = TryFromJson<TableRows<TextTableData>>(Event_OnLoadOneTableData.Ask(kTableName))
                     .value_or(TableRows<TextTableData>{});
  // Readers such as `L10Mgr` use the rows without a null check.
  std::erase(records, nullptr);
  if (records.empty()) Debug::LogError("Json返序列化TextDataSet.Json文件不成功");
  textData.SetData(std::move(records));
}

void UnloadAllTableData() {
  loaded = false;
  textData.Clear();
}

Ref<const TextTableData> GetSingleTextTableData(TextId id) { return Table().GetDataByID(id); }

const TableRows<TextTableData>& GetAllTextTableData() { return Table().GetAllData(); }

std::string GetTableDataVersion() { return Event_OnLoadOneTableData.Ask("versionInfo"); }

}  // namespace TextTableMgr
