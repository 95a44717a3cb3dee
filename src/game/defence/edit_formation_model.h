// The working layout of the defence map's formation editor.
#pragma once

#include "game/map/model/map_fwd.h"

namespace EditFormationModel {

/// Whether the editor is open.
bool StartOperation();
void SaveCacheData();
inline bool restrictedOperation = false;
void RemoveOneMapObjectFormMap(Loan<MapObject> object);

inline Loan<MapObject> dragObject;
void DragCheck(Loan<MapObject> object);
void AddAndRemoveWallLink(bool addOrHide, Loan<MapObject> object);
bool HasCacheData();

}  // namespace EditFormationModel
