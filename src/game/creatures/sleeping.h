// Which creatures are awake, and which rest in the nest. The recovery itself is BiologicalRecoveryModel's.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline std::vector<Loan<MapObject>> activeMonsterList;
inline std::vector<Loan<MapObject>> sleepingMonsterList;
inline Loan<MapObject> biologicalNest;
/// The limit on awake creatures is to be checked in the next frame.
inline bool needControlLimited = false;

inline Event<> Event_OnAllMonsterEnterBiologicalNest;
/// With 1, if the player could play a chapter meanwhile.
inline Event<int> Event_OnAllMonsterEnterBiologicalNestRefreshRedDot;

// The nest (nest.cpp)

void AwakeSleepingMgr();
/// After the login: marks the exhausted creatures for the nest.
void InitializeSleepMgr();
/// Whenever the base camp is shown: puts the marked and the surplus creatures into the nest at once.
void EnableSleepMgr();
void UpdateSleepMgr();
void ClearSleepRelated();
/// Sends creatures to sleep, or wakes them, until as many are about as the limit allows.
void ControlMonsterLimit();
void UpdateSleepingBar();
/// Replaces the nest with the one of the player's level.
void CheckBiologicalNestCanLevelup();
void ClickBiologicalNest(Loan<MapObject> nest);

// The way in and out (sleeping.cpp)

void StartSleep(Loan<MapObject> monster);
void MoveToSleepStatusEnter(Loan<MapObject> monster);
void MoveToSleepStatusUpdate(Loan<MapObject> monster);
void EnterHomeAnimationStatusEnter(Loan<MapObject> monster);
void EnterHomeAnimationStatusQuit(Loan<MapObject> monster);
void SleepingStatusEnter(Loan<MapObject> monster);
void SleepingStatusQuit(Loan<MapObject> monster);
void QuitHomeAnimationStatusEnter(Loan<MapObject> monster);
void QuitHomeAnimationStatusQuit(Loan<MapObject> monster);
/// Hides the creature and lists it as asleep. Its status is the caller's to set.
void PutIntoNest(const Loan<MapObject>& monster);

}  // namespace MapMgr
