// The map objects that show a battle's units. They read the simulation and never change it.
#pragma once

#include <vector>

#include "base/handle.h"
#include "battle/battle_type.h"

class DefenceField;
class MapObject;
struct BattleFrameData;
struct BattleSetup;
namespace data {
class DefensiveData;
}

namespace BattleSystem {

/// Lays the defenders as the server does: from the defence map that the server handed out for the battle, when it is
/// given, or else from the fight map's data.
const DefenceField& LayTheField(BattleType type, const data::DefensiveData* handedOut = nullptr);
/// Prepares the simulation with the setup, whose defenders are those of the field, and binds the figures of the shown
/// map to their units.
void ReadMapData(const BattleSetup& setup);
/// The same for a battle whose figures are shown already, as when a look at a map becomes a fight.
void ReadMapDataAgain(const BattleSetup& setup);
/// The defender's side of the battle, from `LayTheField` until the views are cleared.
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
