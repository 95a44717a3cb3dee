// `<TaskTrack/>`: the tracked task, beside the task button of the heads-up displays.
#pragma once

#include "ui/bindable_view.h"

class TaskTrackComponent : public BindableView {
 public:
  void Init();
};
