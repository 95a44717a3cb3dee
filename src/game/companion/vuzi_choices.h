// What the companion does next on each kind of map.
#pragma once

#include <array>

#include "base/handle.h"
#include "base/point.h"

class MapObject;

namespace MapMgr {

/// The extra weight of a rest on a visit, which grows with every plain walk.
inline int visitOtherProbabityValue = 0;

/// Walks to a random cell.
void VuziStroll(Loan<MapObject> vuzi);

void VuziVisitOtherLogic(Loan<MapObject> vuzi);
void SelfVuziDefFightSceneLogic_Normal(Loan<MapObject> vuzi);
void VuziFightSceneLogic(Loan<MapObject> vuzi);
/// The opponent's companion takes cover in the keep.
void VuziFightSceneBattleStartLogic();

/// After a rest in the house.
void SelfVuziBaseCampSceneLogic_HouseRest(Loan<MapObject> vuzi);
/// A life of its own in the base camp. Nothing starts it: there the companion waits to be called.
void SelfVuziBaseCampSceneLogic_Normal(Loan<MapObject> vuzi);
/// Goes home.
void SelfVuziBaseCampSceneLogic_OnlyFeedMove(Loan<MapObject> vuzi);

/// The nearest cell from which the companion reaches the keep.
Point GetBaseCampMovePoint(Loan<MapObject> vuzi, Loan<MapObject> keep);
/// By distance in the world; the first on a tie.
Point NearestCell(Point from, const std::array<Point, 4>& cells);

}  // namespace MapMgr
