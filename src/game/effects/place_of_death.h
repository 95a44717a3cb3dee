// The map editor's mark on a cell that cannot be healed.
#pragma once

#include <unordered_map>

#include "resources/view_pool.h"

class PlaceOfDeath : public Component {};

/// Lends one mark for each key.
class PlaceOfDeathPool : public ViewPool<PlaceOfDeath> {
 public:
  using ViewPool::ViewPool;

  Loan<PlaceOfDeath> GetPlaceOfDeath(int mapIndex);
  void RecycleOnePlaceOfDeath(int mapIndex);

 private:
  std::unordered_map<int, Loan<PlaceOfDeath>> placeOfDeathListDic_;
};

inline PlaceOfDeathPool PoolMgr_PlaceOfDeath{"PlaceOfDeath"};
