// The companion on the map.
#pragma once

#include "base/handle.h"
#include "game/map/model/map_fwd.h"

class MapObject;

namespace MapMgr {

void AddVuziFeedList(Loan<MapObject> object);
void AddVuziHouseList(Loan<MapObject> object);
void RemoveVuziRelatedEntity(Loan<MapObject> object);
void SetVuziCanMoveList(bool isAdd, const Ref<MapGrid>& grid);
bool VuziCanMoveGrid(const Ref<MapGrid>& grid);

void CreateVuziEntity();
void RecycleVuziEntity();
void VuziStateMachineFixedStep();

Loan<MapObject> GetSelfVuzi();
void SwichIdle(Loan<MapObject> vuzi);
void SwichMove(Loan<MapObject> vuzi, Loan<MapObject> target);
void VuziBeClick(Loan<MapObject> vuzi);

}  // namespace MapMgr
