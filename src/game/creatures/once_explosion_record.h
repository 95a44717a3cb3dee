// One explosion: the bomb's or cannon's own animation, then a blast on each cell, which heals it at its peak.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

/// Its callbacks hold copies of it, so the caller need not keep it.
class OnceExplosionRecord {
 public:
  /// As the damage: exactly what each cell still needs.
  static constexpr int kWhatIsNeeded = -1;

  /// Locks the bomb or cannon, if there is one, and takes it off its cells.
  OnceExplosionRecord(std::vector<Point> explosionPointList, int damage, Loan<MapObject> bombObject = {});

  void StartBombForBomb() const;

  /// False for what has gone off already, and for what a merge is about to consume.
  static bool CanSetOff(const Loan<MapObject>& object);
  /// For a map that is recycled while something on it still explodes.
  static void RecycleSpentExplosives();

 private:
  void StartExplosionAnimation() const;

  std::vector<Point> explosionPointList_;
  int damage_;
  Loan<MapObject> bombObject_;
};
