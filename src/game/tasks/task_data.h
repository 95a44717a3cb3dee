// One task and its progress.
#pragma once

#include "base/ref.h"
#include "tables/records/task_record.h"

struct Sprite;

class TaskData : public TaskRecord {
 public:
  int Progress() const;
  std::string ProgressText() const;
  Ref<Sprite> TaskIcon() const;
  void RefreshTaskProgress();
};
