/*
 * Routes each report by game state: outside the chapter scene to the base camp, if CanUpdateTask
 * allows that kind there, and inside it to the chapter for as long as its state is not beyond
 * Pause.
 */
#include "game/tasks/task_mgr.h"

#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/tasks/base_camp_task_model.h"

void TaskMgr::UpdateTask(TaskType type, int count) { UpdateTask(type, nullptr, count); }

void TaskMgr::UpdateTask(TaskType type, Ref<const MapObjectTableData> tableData, int count) {
  if (GameMgr::GetGameState() != GameState::ChapterScene) {
    if (CanUpdateTask(type)) BaseCampTaskModel::UpdateTask(type, tableData, count);
  } else if (ChapterModel::State() <= ChapterState::Pause) {
    ChapterModel::UpdateTask(type, tableData, count);
  } else if (type == TaskType::Chapter_Progress && !tableData) {
    // Beyond Pause, chapter progress without an object still reaches the base camp, without asking
    // CanUpdateTask.
    BaseCampTaskModel::UpdateTask(type, count);
  }
}

bool TaskMgr::CanUpdateTask(TaskType type) {
  switch (type) {
    case TaskType::Destroy:
    case TaskType::Have_Purification_Land:
    case TaskType::Purification_DeadLand:
      return GameMgr::GetGameState() == GameState::MainScene;
    case TaskType::PVP_Attack_Destroy_Item_Count:
      return GameMgr::GetGameState() == GameState::FightingScene;
    default:
      return true;
  }
}
