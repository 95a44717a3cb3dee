// `<ActivityEntrance activityType="7"/>`: the HUD's button of one timed activity, shown while that activity is open.
#pragma once

#include "ui/bindable_view.h"

class ActivityBaseData;

class ActivityEntranceItem : public BindableView {
 public:
  /// A `data::ActivityType`.
  int activityType = 0;
  /// Its parent is what comes and goes.
  Handle<Button> button;
  Handle<Label> text;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void OnClick();

  /// Empty unless the activity has opened.
  Ref<ActivityBaseData> activityBaseData_;

  BINDINGS(ActivityEntranceItem, activityType, button, text)
};
