// Builds the statements of the table operations. Names, types and operators are constants of the code and go into the
// text; values never do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/data_table.h"

namespace KDSqlit {

struct Statement {
  std::string text;
  std::vector<SqlValue> values;  // one for each "?": integers are bound as such, all else as text
};

/// Each builder throws when its lists do not match in length.
namespace Sql {

Statement CreateTable(const std::string& table, const Texts& names, const Texts& types, const std::string& key);
Statement CreateIndex(const std::string& table, const Texts& names, const Texts& sortOrders);
Statement DropTable(const std::string& table);

/// Without names the values are positional.
Statement Insert(const std::string& table, const Texts& names, const Texts& values);
Statement Replace(const std::string& table, const Texts& values);
/// Positional: the key values, then the column values.
Statement Replace(const std::string& table, const BatchUpdateItem& item);

/// The tail of a statement: each column compared with its value, joined by "AND" or "OR".
Statement Where(const Texts& names, const Texts& operations, const Texts& values, std::string_view junction);
/// The same for rows that equal the item in its first `keyCount` keys.
Statement WhereKeys(const BatchUpdateItem& item, size_t keyCount);

Statement Update(const std::string& table, const Texts& names, const Texts& values, const Statement& where);
Statement Update(const std::string& table, const BatchUpdateItem& item);
Statement Delete(const std::string& table, const Statement& where = {});
/// Without names, every column.
Statement Select(const std::string& table, const Texts& names = {}, const Statement& where = {});

}  // namespace Sql
}  // namespace KDSqlit
