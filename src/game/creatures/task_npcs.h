// The characters that give the tasks of a chapter.
#pragma once

#include "base/handle.h"
#include "base/ref.h"

class MapObject;
class TaskData;

namespace MapMgr {

/// Lets their tips follow the tasks of the chapter that is entered.
void AddTaskNPCEvent();
/// The character says what it wants, or leaves once it has got it.
void ClickTaskNpcResponse(Loan<MapObject> character);
/// Those that the task's row names leave.
void Event_CompleteSecretTaskHandler(Ref<TaskData> task);
void ClearTaskNpcTaskMsgShowView();

}  // namespace MapMgr
