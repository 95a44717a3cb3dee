// What the interface shows of any item: a supply or a map object.
#pragma once

#include <string>

#include "l10n/text_id.h"

struct MapObjectTableData;
struct VariableTableData;

struct ObjectInfo {
  /// Throws for an id that is neither.
  explicit ObjectInfo(int id);
  explicit ObjectInfo(const MapObjectTableData& row);
  explicit ObjectInfo(const VariableTableData& row);

  int Id = 0;
  TextId Describe = 0;
  int Rarity = 0;
  std::string Name;  ///< In the language of the moment.
  int Level = 0;
  bool IsSupplies = false;
  bool IsMonster = false;
};
