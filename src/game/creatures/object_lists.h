// The objects of the current map that act by themselves, by kind.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void AddDerivativeEntityToList(Loan<MapObject> object);
void RemoveDerivativeEntityToList(Loan<MapObject> object);
void AddSurvivalEntityToList(Loan<MapObject> object);
void RemoveSurvivalEntityToList(Loan<MapObject> object);
void AddProduceEntityToList(Loan<MapObject> object);
void RemoveProduceEntityToList(Loan<MapObject> object);
void AddAffectedByWeatherMapObjectToList(Loan<MapObject> object);
void RemoveAffectedByWeatherMapObjectToList(Loan<MapObject> object);
void AddFlyObjectMapObjectToList(Loan<MapObject> object);
void RemoveFlyObjectMapObjectToList(Loan<MapObject> object);
void AddHolyWaterSprayCanEntityToList(Loan<MapObject> object);
void RemoveHolyWaterSprayCanEntityToList(Loan<MapObject> object);
void AddBombEntityToList(Loan<MapObject> object);
void RemoveBombEntityToList(Loan<MapObject> object);
void AddConversionDeviceEntityToList(Loan<MapObject> object);
void RemoveConversionDeviceEntityToList(Loan<MapObject> object);
void AddMushroomEggsEntityToList(Loan<MapObject> object);
void RemoveMushroomEggsEntityToList(Loan<MapObject> object);
void AddPrayerDeviceEntityToList(Loan<MapObject> object);
void RemovePrayerDeviceEntityToList(Loan<MapObject> object);
void AddHolyWaterTowerEntityToList(Loan<MapObject> object);
void RemoveHolyWaterTowerEntityToList(Loan<MapObject> object);
void AddHolyWaterCannonEntityToList(Loan<MapObject> object);
void RemoveHolyWaterCannonEntityToList(Loan<MapObject> object);
void AddHolyWaterCollectorEntityToList(Loan<MapObject> object);
void RemoveHolyWaterCollectorEntityToList(Loan<MapObject> object);
void AddTaskNpcEntityToList(Loan<MapObject> object);
void RemoveTaskNpcEntityToList(Loan<MapObject> object);
void AddWeatherChangeDeviceEntityToList(Loan<MapObject> object);
void RemoveWeatherChangeDeviceEntityToList(Loan<MapObject> object);
void AddFixedOutPutEntityToList(Loan<MapObject> object);
void RemoveFixedOutPutEntityToList(Loan<MapObject> object);
void AddLimitedTimePaidMapObjectToList(Loan<MapObject> object);
void RemoveLimitedTimePaidMapObjectToList(Loan<MapObject> object);

void InitHolyWaterSprayCan();
void ClearBombEntity();
void ClearConversionDeviceEntity();
void ClearDerivativeEntity();
void ClearFixedOutPutEntity();
void ClearFlyObjectEntity();
void ClearHolyWaterCannonEntity();
void ClearHolyWaterCollectorEntity();
void ClearHolyWaterSprayEntity();
void ClearHolyWaterTowerEntity();
void ClearLimitedTimePaidBallEntity();
void ClearMushroomEggsEntity();
void ClearPrayerDeviceEntity();
void ClearProduceEntity();
void ClearSurvivalEntity();
void ClearTaskNpcEntity();

}  // namespace MapMgr
