/*
 * Turns the text of each configuration table into shared rows on first read, and serves them
 * singly or as a list. An accessor goes through Rows to Load, which asks the provider for the
 * text, parses it and lets Fill hand the rows to the data set. The table list is expanded once for
 * the table objects, once for the array behind the bulk calls and once for the accessors. The
 * index by kind stands apart and changes its rows only in Initialize.
 */
#include "tables/table_data_mgr.h"

#include <fmt/format.h>

#include "base/debug.h"
#include "base/json.h"
#include "tables/data_set.h"

int TableTextProvider::Add(Handler handler) {
  // Ids start at 1 and are not reused, so a stale id cannot remove a later handler. The map's
  // order by id is also the order of asking.
  handlers_[++lastId_] = std::move(handler);
  return lastId_;
}

void TableTextProvider::Remove(int id) { handlers_.erase(id); }

std::string TableTextProvider::Ask(const std::string& name) const {
  std::string text;
  // An empty answer overwrites too: "[]" followed by "" gives "".
  for (const auto& [id, handler] : handlers_) text = handler(name);
  return text;
}

namespace TableDataMgr {

TableTextProvider Event_OnLoadOneTableData;

namespace {

/// A table that is parsed by its first read. One that cannot be parsed counts as loaded and empty.
class LazyTable {
 public:
  // The name is built from the member, so shortName_ must stay declared before name_. "Monster"
  // gives "MonsterTableData".
  explicit LazyTable(std::string_view shortName) : shortName_(shortName), name_(shortName_ + "TableData") {}
  virtual ~LazyTable() = default;

  const std::string& Name() const { return name_; }

  void Load() {
    if (loaded_ || !Event_OnLoadOneTableData.HasHandler()) return;
    // Set before parsing, so that a broken table is logged once and not parsed again on every
    // read. Only Unload allows another try.
    loaded_ = true;
    std::string fault = "no rows";
    try {
      const Json json = Json::Parse(Event_OnLoadOneTableData.Ask(name_));
      // Fill runs inside the try, so a row that cannot be read ends in the same log and empty
      // table as bad JSON.
      if (!json.IsNull() && !json.AsArray().empty()) return Fill(json.AsArray());
    } catch (const std::exception& error) {
      fault = error.what();
    }
    Debug::LogError(fmt::format("Json返序列化{}DataSet.Json文件不成功 ({})", shortName_, fault));
    Fill({});
  }

  void Unload() {
    loaded_ = false;
    Clear();
  }

 private:
  virtual void Fill(const Json::Array& rows) = 0;
  virtual void Clear() = 0;

  std::string shortName_;
  std::string name_;
  bool loaded_ = false;
};

template <class T>
class Table final : public LazyTable {
 public:
  using LazyTable::LazyTable;

  const DataSet<T>& Rows() {
    Load();
    return rows_;
  }

 private:
  void Fill(const Json::Array& rows) override {
    // Rows are collected aside and handed over only when all have parsed. One bad row therefore
    // costs the whole table.
    TableRows<T> parsed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      try {
        parsed[i] = MakeRef<const T>(FromJsonValue<T>(rows[i]));
      } catch (const JsonError& error) {
        throw error.Inside("row with id " + rows[i]["id"].Dump());
      }
    }
    rows_.SetData(std::move(parsed));
  }

  void Clear() override { rows_.Clear(); }

  // The base class is constructed first, so Name() is ready here.
  DataSet<T> rows_{Name()};
};

#define TABLE(Name) Table<Name##TableData> tableOf##Name{#Name};
#include "tables/table_list.def"

LazyTable* const kTables[] = {
#define TABLE(Name) &tableOf##Name,
#include "tables/table_list.def"
};

// Lists are emptied, never erased, so a reference that GetObjectsByType gave out does not dangle.
std::map<int, TableRows<MapObjectTableData>> mapObjectTypeDic;

}  // namespace

#define TABLE(Name)                                                                                              \
  Ref<const Name##TableData> GetSingle##Name##TableData(int id) { return tableOf##Name.Rows().GetDataByID(id); } \
  Ref<const Name##TableData> TryGetSingle##Name##TableData(int id) { return GetSingle##Name##TableData(id); }    \
  const TableRows<Name##TableData>& GetAll##Name##TableData() { return tableOf##Name.Rows().GetAllData(); }
#include "tables/table_list.def"

void LoadAllTableData() {
  for (LazyTable* table : kTables) table->Load();
}

void UnloadAllTableData() {
  for (LazyTable* table : kTables) table->Unload();
}

std::vector<std::string> GetTableNames() {
  std::vector<std::string> names;
  for (const LazyTable* table : kTables) names.push_back(table->Name());
  return names;
}

std::string GetTableDataVersion() { return Event_OnLoadOneTableData.Ask("versionInfo"); }

void Initialize() {
  for (auto& [kind, rows] : mapObjectTypeDic) rows.clear();
  for (const auto& row : GetAllMapObjectTableData()) mapObjectTypeDic[row->objectType].push_back(row);
}

// An unknown kind gets an empty list of its own, which a later Initialize can fill under the same
// reference.
const TableRows<MapObjectTableData>& GetObjectsByType(int objectType) { return mapObjectTypeDic[objectType]; }

}  // namespace TableDataMgr
