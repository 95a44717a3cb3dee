/*
 * Answers clicks on the characters that give tasks, and refreshes their tips as the tasks
 * progress. A click either opens the one shared message view or, with the task fulfilled, sends
 * the character away. A completed secret task sends characters away by the same path.
 */
#include "game/creatures/task_npcs.h"

#include "base/debug.h"
#include "game/chapters/chapter_model.h"
#include "game/creatures/object_lists.h"
#include "game/hud/panels/task_msg_show_view.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_data.h"

namespace MapMgr {
namespace {

Loan<TaskMsgShowView> taskMsgShowView;

// The key is compared with the character's own id, which is also the key of its task.
void Event_UpdateTaskProgressHandler(int key, Ref<TaskData>) {
  for (const Loan<MapObject>& character : taskNPCEntityList.Members()) {
    if (character->Data()->Id() == key) character->RefreshTaskTip();
  }
}

void Leave(const Loan<MapObject>& character) {
  if (character->CurrentStatus == StatusName::Lock) return;  // on its way already
  // The lock is also the mark by which a second call returns early.
  EnsureStatus(character, StatusName::Lock);
  TakeOutStoredFloatingEntity(character);
  character->TaskNPCDisAppear();
}

/// The message view has closed: it goes back to its pool.
void Event_TaskMsgShowViewHandler() { ClearTaskNpcTaskMsgShowView(); }

}  // namespace

void AddTaskNPCEvent() { ChapterModel::Event_UpdateTaskProgress.Add(Event_UpdateTaskProgressHandler); }

void ClickTaskNpcResponse(Loan<MapObject> character) {
  if (!taskNPCEntityList.Contains(character)) return Debug::Log("任务Npc不包含在管理类当中");
  const Ref<TaskData> task = ChapterModel::TaskDataDict().ValueOr(character->Data()->Id());
  if (!task) return;
  // With 3 of 3 done the character leaves; with 2 of 3 the view opens.
  if (task->Progress() >= task->TargetCount()) return Leave(character);

  if (!taskMsgShowView) taskMsgShowView = PoolMgr_TaskMsgShowView.Get();
  taskMsgShowView->InitUI(character);
  // Tested again, since the view may be gone after InitUI.
  if (taskMsgShowView) taskMsgShowView->Event_TaskMsgShowView.Add(Event_TaskMsgShowViewHandler);
}

void Event_CompleteSecretTaskHandler(Ref<TaskData> task) {
  for (const Loan<MapObject>& character : taskNPCEntityList.Members()) {
    if (character->Data()->Id() == task->TableData()->showPos) Leave(character);
  }
}

// The variable is emptied before the view is recycled, so the next click fetches one from the
// pool.
void ClearTaskNpcTaskMsgShowView() { PoolMgr_TaskMsgShowView.RecycleOne(std::exchange(taskMsgShowView, {})); }

}  // namespace MapMgr
