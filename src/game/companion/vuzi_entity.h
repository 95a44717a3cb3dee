// The companion on the map.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void AddVuziFeedList(Loan<MapObject> object);
void AddVuziHouseList(Loan<MapObject> object);
void RemoveVuziRelatedEntity(Loan<MapObject> object);
void SetVuziCanMoveList(bool isAdd, const Ref<MapGrid>& grid);
bool VuziCanMoveGrid(const Ref<MapGrid>& grid);

void CreateVuziEntity();
void RecycleVuziEntity();
void VuziStateMachineFixedStep();

}  // namespace MapMgr
