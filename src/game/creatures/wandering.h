// Creatures that stroll about.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// A point less than five units away, which the camera can show, on land that is not sealed, away from the companion;
/// the current position when a few draws find none.
Vec3 GetWanderPosition(Vec3 currentPos);
void StartWander(Loan<MapObject> monster, Vec3 targetPos);
/// Makes the creature idle, whatever it does.
void EndWander(Loan<MapObject> monster);

void WanderStatusEnter(Loan<MapObject> monster);
void WanderStatusUpdate(Loan<MapObject> monster);
void WanderStatusQuit(Loan<MapObject> monster);

/// Ignores a creature that is not wandering.
void WnaderInterrupted_Remove(Loan<MapObject> object);
void ClearWanderRelated();

/// Also makes it idle.
void EndWander(Loan<MapObject> creature);

}  // namespace MapMgr
