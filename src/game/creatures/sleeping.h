// Which creatures are awake, and which rest in the nest.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline std::vector<Loan<MapObject>> activeMonsterList;
inline std::vector<Loan<MapObject>> sleepingMonsterList;
inline Loan<MapObject> biologicalNest;
/// The limit on awake creatures is to be checked again.
inline bool needControlLimited = false;

void AwakeSleepingMgr();
void InitializeSleepMgr();
void EnableSleepMgr();
void UpdateSleepMgr();
inline Event<int> Event_OnAllMonsterEnterBiologicalNestRefreshRedDot;
void ControlMonsterLimit();
void UpdateSleepingBar();

}  // namespace MapMgr
