/*
 * Gathers the faults of one content source: the reference, fixed-id and row checks all report into
 * the same CheckedTables, which then yields them.
 */
#include "tables/check/content_check.h"

#include <fmt/format.h>

#include "tables/check/checked_tables.h"

std::string ContentFault::ToString() const {
  return rowId ? fmt::format("{} row {}: {}", table, *rowId, message) : fmt::format("{}: {}", table, message);
}

std::vector<ContentFault> CheckContent(const ContentSource& source) {
  CheckedTables tables(source);
  CheckReferences(tables);
  CheckFixedIds(tables);
  CheckRowRules(tables);
  return tables.TakeFaults();
}
