// The part of a task that has a JSON form. The game's TaskData builds on it.
#pragma once

#include <string>

#include "tables/rows/tasks.h"
#include "tables/table_enums.h"

struct TaskRecord {
  int id = 0;  // the Task row
  int progress = 0;
  int lastOpenUIProgress = 0;  // when the task screen was last shown
  int receive = 0;             // 1 once the reward is received

  virtual ~TaskRecord() = default;

  // Derived from the row: written to JSON, dropped when read.
  Ref<const TaskTableData> TableData() const { return TableDataMgr::GetSingleTaskTableData(id); }
  bool CanSkip() const { return TableData()->skipNeed > 0; }
  bool HaveNext() const { return TableData()->nextTask > 0; }
  TaskType Type() const { return static_cast<TaskType>(TableData()->targetType); }
  // These two need the map and the text table, which only the game has.
  virtual int TargetCount() const { return TableData()->count; }
  virtual std::string TaskDes() const { return {}; }
};
/// Reading fails when no Task row has the id.
DECLARE_JSON_FORM(TaskRecord);
