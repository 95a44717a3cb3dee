// Particles that fly to dead land and cure it. Power that a cell does not need flies on in smaller particles.
#pragma once

#include <vector>

#include "game/map/manager/registry.h"
#include "tables/article.h"

class Node;
struct DeadLandTableData;
struct MapObjectTableData;

struct DeadLandCandidate {
  float distance = 0;  ///< In the world.
  int level = 1;
};

namespace MapMgr {

/// Launches `particles.count` particles of that kind, each with `power`, or with the kind's own for 0.
/// A particle that finds no dead land is not made.
MapObjectList CreatePurificationPowerLogic(Point from, Article particles, int power = 0);
/// Splits the power into the largest particles that there are, and launches them.
void BreakDownPurificationPower(Point from, int power);

/// Up to three dead cells, the nearest first.
std::vector<Ref<MapGrid>> GetUnLockButDeadMapGrids(Point point);
/// One of them by chance, preferring what is near and easy to cure. Empty when there is none.
Ref<MapGrid> FindDeadLandGrid(Point start);
/// Their shares in that draw.
std::vector<float> DeadLandWeights(const std::vector<DeadLandCandidate>& candidates);

/// The particles in flight.
int CurRuningPurificationCount();
inline bool IsPurifying() { return CurRuningPurificationCount() > 0; }
/// Stops them all, for a map that is being left.
void ClearPurificationEffect();

/// Shows how much power a dead cell needs.
void ShowDeadTip(const Ref<const DeadLandTableData>& deadLand, Point point);
/// Makes every particle system of the effect play once, for that long.
void SetPurificationEffectTime(const Node& effect, float seconds);
/// Logs what so many objects of the row would be worth in power.
void MergeGetProducePurifyingParticle(const MapObjectTableData& row, int count);

}  // namespace MapMgr
