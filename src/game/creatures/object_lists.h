// The objects of the current map that work by themselves or answer to merges and cures, by kind.
// The map manager's classification adds and removes them; clearing leaves the objects as they are.
#pragma once

#include "game/creatures/working_list.h"

namespace MapMgr {

// These four also hook the object's timer up, and so are defined beside what the timer does. Their timers' ends find
// the shown object by the record that fired.

Loan<MapObject> FindDerivativeEntity(const MapObjectGameData& data);
// Takes the record and not the object, since the caller is a timer that knows only the record.
Loan<MapObject> FindSurvivalMapObject(const MapObjectGameData& data);
Loan<MapObject> FindProduceEntity(const MapObjectGameData& data);
Loan<MapObject> FindFixedOutPutEntity(const MapObjectGameData& data);

// The list itself is visible so that other code can walk it. Changes should go through the
// functions below, as a direct Add or Remove would skip the timer hooks.
extern WorkingList derivativeEntityList;
void AddDerivativeEntityToList(Loan<MapObject> object);
void RemoveDerivativeEntityToList(Loan<MapObject> object);
// Defined beside the list, unlike the two above, because it touches no timer.
void ClearDerivativeEntity();

extern WorkingList survivalEntityDict;
void AddSurvivalEntityToList(Loan<MapObject> object);
void RemoveSurvivalEntityToList(Loan<MapObject> object);
// Empties the list only; it does not call RemoveSurvivalEntityToList for each object.
void ClearSurvivalEntity();

extern WorkingList produceEntityList;
void AddProduceEntityToList(Loan<MapObject> object);
void RemoveProduceEntityToList(Loan<MapObject> object);
void ClearProduceEntity();

extern WorkingList fixedOutPutEntityList;
void AddFixedOutPutEntityToList(Loan<MapObject> object);
void RemoveFixedOutPutEntityToList(Loan<MapObject> object);
void ClearFixedOutPutEntity();

// The other kinds.

extern WorkingList affectedByWeatherList;
void AddAffectedByWeatherMapObjectToList(Loan<MapObject> object);
// There is no clear function for this kind, so objects leave the list one by one.
void RemoveAffectedByWeatherMapObjectToList(Loan<MapObject> object);

extern WorkingList flyObjectMapObjectList;
void AddFlyObjectMapObjectToList(Loan<MapObject> object);
void RemoveFlyObjectMapObjectToList(Loan<MapObject> object);
// Forgets the objects but does not take them off the map.
void ClearFlyObjectEntity();

extern WorkingList limitedTimePaidMapObjectList;
void AddLimitedTimePaidMapObjectToList(Loan<MapObject> object);
// Also closes the ball's progress bar, if the ball was in the list.
void RemoveLimitedTimePaidMapObjectToList(Loan<MapObject> object);
void ClearLimitedTimePaidBallEntity();

extern WorkingList holyWaterSprayCanEntityDict;
void AddHolyWaterSprayCanEntityToList(Loan<MapObject> object);
void RemoveHolyWaterSprayCanEntityToList(Loan<MapObject> object);
void ClearHolyWaterSprayEntity();

extern WorkingList bombEntityDict;
void AddBombEntityToList(Loan<MapObject> object);
void RemoveBombEntityToList(Loan<MapObject> object);
// Does more than the other clear functions: it first recycles the bombs and cannons that are still
// exploding.
void ClearBombEntity();

extern WorkingList conversionDeviceEntityDict;
void AddConversionDeviceEntityToList(Loan<MapObject> object);
// Also closes the device's progress bar, if the device was in the list.
void RemoveConversionDeviceEntityToList(Loan<MapObject> object);
void ClearConversionDeviceEntity();

// The list and its functions use different words for the same objects.
extern WorkingList mushroomBombEntityDict;
void AddMushroomEggsEntityToList(Loan<MapObject> object);
void RemoveMushroomEggsEntityToList(Loan<MapObject> object);
void ClearMushroomEggsEntity();

extern WorkingList prayerDeviceEntityDict;
void AddPrayerDeviceEntityToList(Loan<MapObject> object);
void RemovePrayerDeviceEntityToList(Loan<MapObject> object);
void ClearPrayerDeviceEntity();

extern WorkingList holyWaterTowerEntityDict;
void AddHolyWaterTowerEntityToList(Loan<MapObject> object);
// Also closes the tower's timer, which is kept in its data record.
void RemoveHolyWaterTowerEntityToList(Loan<MapObject> object);
void ClearHolyWaterTowerEntity();

extern WorkingList holyWaterCannonEntityDict;
void AddHolyWaterCannonEntityToList(Loan<MapObject> object);
void RemoveHolyWaterCannonEntityToList(Loan<MapObject> object);
// Cannons that are already firing are recycled by ClearBombEntity and not here.
void ClearHolyWaterCannonEntity();

extern WorkingList holyWaterCollectorEntityDict;
void AddHolyWaterCollectorEntityToList(Loan<MapObject> object);
void RemoveHolyWaterCollectorEntityToList(Loan<MapObject> object);
void ClearHolyWaterCollectorEntity();

extern WorkingList taskNPCEntityList;
void AddTaskNpcEntityToList(Loan<MapObject> object);
// Also recycles the tip of a character that was in the list.
void RemoveTaskNpcEntityToList(Loan<MapObject> object);
void ClearTaskNpcEntity();

extern WorkingList weatherChangeDeviceEntityList;
void AddWeatherChangeDeviceEntityToList(Loan<MapObject> object);
// Also recycles the progress bar. No clear function goes with this list.
void RemoveWeatherChangeDeviceEntityToList(Loan<MapObject> object);

}  // namespace MapMgr
