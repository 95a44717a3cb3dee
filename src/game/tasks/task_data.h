// One step of a task chain, and how far the player has come with it.
#pragma once

#include <string>

#include "base/ref.h"
#include "tables/records/task_record.h"

struct Sprite;

enum class TaskState { Lock, UnFinish, CanRecieve, Received };

class TaskData : public TaskRecord {
 public:
  TaskData() = default;
  explicit TaskData(int id, int lastOpenUIProgress = 0, int progress = 0, int receive = 0);
  explicit TaskData(const TaskRecord& stored) : TaskRecord(stored) {}

  TaskState RecieveState() const;

  /// At most the target; it has no lower bound. Reading that of a received task also counts as having shown it.
  int Progress();
  void SetProgress(int value);
  int TargetCount() const override;
  /// Works the progress out anew, for the kinds that describe a state of the game and not a number of actions.
  void RefreshTaskProgress();

  std::string ProgressText();
  /// From 0 to 1. A task without a target is complete.
  float ProgressSliderValue();
  bool NeedPlayAnimation() { return Progress() != lastOpenUIProgress; }
  std::string TaskDes() const override;
  Ref<Sprite> TaskIcon() const;

 private:
  mutable int targetCount_ = 0;  ///< 0 until it is known.
};
