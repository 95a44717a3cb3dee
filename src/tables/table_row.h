// What every configuration table has: the base of its rows and three accessors.
#pragma once

#include <vector>

#include "base/json_fwd.h"
#include "base/nullable.h"
#include "base/ref.h"
#include "tables/article.h"

struct TableDataBase {
  int id = 0;
};
DECLARE_JSON_FORM(TableDataBase);

/// Rows are shared and read-only. One that is held stays valid when its table is reloaded.
template <class T>
using TableRows = std::vector<Ref<const T>>;

/// Declares the accessors of a table, which parse it on first use. For DECLARE_TABLE(Monster):
///
///   TableDataMgr::GetSingleMonsterTableData(id)     the row; for an unknown id an empty Ref, which throws when used
///   TableDataMgr::TryGetSingleMonsterTableData(id)  the same, for callers that expect to find none
///   TableDataMgr::GetAllMonsterTableData()          every row, in file order
#define DECLARE_TABLE(Name)                                         \
  namespace TableDataMgr {                                          \
  Ref<const Name##TableData> GetSingle##Name##TableData(int id);    \
  Ref<const Name##TableData> TryGetSingle##Name##TableData(int id); \
  const TableRows<Name##TableData>& GetAll##Name##TableData();      \
  }                                                                 \
  DECLARE_JSON_FORM(Name##TableData)
