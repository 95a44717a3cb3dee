// The map objects that show a battle's units. They read the simulation and never change it.
#pragma once

#include <vector>

#include "base/handle.h"

class DefenceField;
class MapObject;
struct BattleFrameData;
struct BattleSetup;

namespace BattleSystem {

/// Lays the defenders from the fight map's data, as the server does, prepares the simulation with them, and binds
/// the figures of the shown map to their units.
void ReadMapData(BattleSetup setup);
/// The defender's side of the battle, from `ReadMapData` until the views are cleared.
const DefenceField& Field();
/// The figures that stand on the sentry towers until their garrisons come out.
void HideSentinels();

// The new units of a frame, then its changes of status, in this order.
void ApplyAttackerFrameData(const BattleFrameData& frame);
void ApplyDefenerFrameData(const BattleFrameData& frame);
void ApplyStatusFrameData(const BattleFrameData& frame);
/// Once per drawn frame, however many steps have run. The dead leave the map.
void UpdateUnitViews();
void ClearUnitViews();

/// Empty for a unit that is not shown.
Loan<MapObject> GetMapObjectByIndex(int index);
Loan<MapObject> GetTargetByAttacker(const MapObject& view);

}  // namespace BattleSystem
