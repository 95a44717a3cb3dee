// `<ActivityEntrance activityType="7"/>`: the HUD's button of one timed activity, shown while that activity is open.
#pragma once

#include "ui/bindable_view.h"

class ActivityBaseData;

class ActivityEntranceItem : public BindableView {
 public:
  /// Its parent is what comes and goes.
  Handle<Button> button;
  Handle<Label> text;
  /// A `data::ActivityType`.
  int activityType = 0;

 private:
  void OnAwake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnClick();
  void SetEntranceActive(bool active);

  Ref<ActivityBaseData> activityBaseData_;
  /// Set when the activity opens, cleared when it closes.
  bool open_ = false;

  BINDINGS(ActivityEntranceItem, button, text, activityType)
};
