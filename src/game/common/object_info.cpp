/*
 * Builds one display record from either of two tables. The id constructor tests for a supply first
 * and delegates to the constructor for the matching row, so callers need not know the kind.
 */
#include "game/common/object_info.h"

#include "data.pb.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

ObjectInfo::ObjectInfo(int id)
    : ObjectInfo(data::Variable_IsValid(id) ? ObjectInfo(*TableDataMgr::GetSingleVariableTableData(id))
                                            : ObjectInfo(*TableDataMgr::GetSingleMapObjectTableData(id))) {}

ObjectInfo::ObjectInfo(const MapObjectTableData& row)
    : Id(row.id),
      Describe(row.describe),
      Rarity(row.rarity),
      Name(L10Mgr::GetText(row.name)),
      Level(row.level),
      IsMonster(row.group == static_cast<int>(MapobjectGroupEnum::Monster) && row.detachGrid) {}

// Level and IsMonster keep their defaults, 0 and false. The supply's quality serves as its rarity.
ObjectInfo::ObjectInfo(const VariableTableData& row)
    : Id(row.id), Describe(row.describe), Rarity(row.quality), Name(L10Mgr::GetText(row.name)), IsSupplies(true) {}
