// The creatures that give the tasks of a chapter.
#pragma once

#include "base/handle.h"

class MapObject;

namespace MapMgr {

void AddTaskNPCEvent();
void ClearTaskNpcTaskMsgShowView();

void ClickTaskNpcResponse(Loan<MapObject> character);

}  // namespace MapMgr
