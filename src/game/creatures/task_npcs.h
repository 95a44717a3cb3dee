// The creatures that give the tasks of a chapter.
#pragma once

namespace MapMgr {

void AddTaskNPCEvent();
void ClearTaskNpcTaskMsgShowView();

}  // namespace MapMgr
