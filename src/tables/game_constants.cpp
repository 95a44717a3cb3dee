#include "tables/game_constants.h"

#include <stdexcept>
#include <string>

#include "tables/rows/items.h"

int ConstValue(GameConst constant) {
  const int id = static_cast<int>(constant);
  const auto row = TableDataMgr::TryGetSingleConstValueTableData(id);
  // No stand-in value is safe: some constants are divisors and others prices.
  if (!row) throw std::out_of_range("ConstValueTableData has no row " + std::to_string(id));
  return row->value;
}
