// A worked example of KDSqliteHelp. The game does not run it.
#pragma once

#include "storage/data_table.h"

namespace KDSqlit {

/// Fills, changes, reads and empties a table in "example.db". Gives what its filtered read found.
DataTable RunKDSqlitDome();

}  // namespace KDSqlit
