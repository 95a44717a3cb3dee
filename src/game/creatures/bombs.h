// Bombs, which heal dead land in a pattern when they are tapped, merged, or reached by the healing.
#pragma once

#include <vector>

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

struct MapObjectTableData;

struct MergedBombs {
  /// 1.5 to the power of the index, times the damage of one bomb.
  int Damage() const;

  MergeBombType type = MergeBombType::None;
  int damageIndex = 0;
};

namespace MapMgr {

void BombClickResponse(Loan<MapObject> bomb);
/// Sets off a bomb on a cell that has been cured.
void BombPurifyResponse(Point point);
/// Sets off what has been merged, if it was bombs.
void BombMergeResponse(const std::vector<Ref<const MapObjectTableData>>& merged, const std::vector<Point>& targets);
MergedBombs JugeMergeBombType(const std::vector<Ref<const MapObjectTableData>>& merged);

}  // namespace MapMgr
