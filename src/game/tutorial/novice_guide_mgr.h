// The game's scripted guides.
#pragma once

namespace NoviceGuideMgr {

/// Whether the merge tutorial lets the player merge that object.
bool CanConstraintMerge(int objectId);
/// The ruin that the repair tutorial asks for.
int RepairTowerDefId();

}  // namespace NoviceGuideMgr
