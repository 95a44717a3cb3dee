// Creatures and enemies that attack objects on the map.
#pragma once

#include "base/handle.h"
#include "game/map/model/map_fwd.h"

class MapObject;

namespace MapMgr {

inline std::vector<Loan<MapObject>> biologicalAttackList;
inline std::vector<Loan<MapObject>> biologicalActiveAttackList;
inline std::vector<Loan<MapObject>> chapterEnemyAttackList;
inline std::vector<Loan<MapObject>> chapterEnemyList;
void AttackingInterrupted_Remove(Loan<MapObject> object);
bool IsBeingAttacked(Loan<MapObject> object);
/// Whether attackers are on their way to it.
bool IsAttackTarget(Loan<MapObject> object);

/// Sends a creature to attack it.
void DoubleClickVictim(Loan<MapObject> victim);

}  // namespace MapMgr
