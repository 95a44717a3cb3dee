// The fan of actions over a tapped object.
#pragma once

#include "base/handle.h"
#include "game/hud/menu/semicircle_component_type.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline Loan<MapObject> semicircleComponentMapobject;

void RecycleSemicircleComponent();
/// Whether the fan stands over an object.
bool IsSemicircleComponentOpen();

/// Takes the fan from its pool, or shows it again. One of the next two then fills it.
void TakeSemicircleComponent();
void CallOutSemicircleComponentMainScene(Loan<MapObject> object);
void CallOutSemicircleComponentFightDefMap(Loan<MapObject> object);

/// Carries out the entry that was chosen, in this fan or in the defence map's.
void Event_OnSemicircleComponentClickHandler(SemicircleComponentType entry, Loan<MapObject> object);

}  // namespace MapMgr
