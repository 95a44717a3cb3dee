// The objects of the defence map, by kind.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void AddTowerLandObjectEntityToList(Loan<MapObject> object);
void RemoveTowerLandObjectEntityToList(Loan<MapObject> object);
void AddWallEntityToList(Loan<MapObject> object);
void RemoveWallEntityToList(Loan<MapObject> object);
void AddWallLineEntityToList(Loan<MapObject> object);
void RemoveWallLineEntityToList(Loan<MapObject> object);
void AddShowAttackRangeEntityToList(Loan<MapObject> object);
void RemoveShowAttackRangeEntityToList(Loan<MapObject> object);
void AddRuinsEntityToList(Loan<MapObject> object);
void RemoveRuinsEntityToList(Loan<MapObject> object);
void AddMappingForDefenceEntityToList(Loan<MapObject> object);
void RemoveMappingForDefenceEntityToList(Loan<MapObject> object);

void ClearTowerLandObjectEntity();
void ClearRuinsObjectEntity();
void ClearShowAttackRangeEntity();
void ClearMappingForDefenceEntity();

}  // namespace MapMgr
