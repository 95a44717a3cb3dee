/*
 * Shows the entrance of one activity on the HUD with its countdown, and opens the activity's
 * screen on a click. ActivityModel's events set open_ and the held activity, OnEnable picks up one
 * that is already there, and OnUpdate derives visibility and text from both.
 */
#include "game/hud/activity_entrance_item.h"

#include "framework/com_util/number_texts.h"
#include "game/activities/activity_model.h"
#include "game/activities/merge_activity_ui_ctrl.h"
#include "game/activities/specia_festive_ui_ctrl.h"
#include "game/hud/tips.h"
#include "schema/member_name.h"

REGISTER_COMPONENT(ActivityEntranceItem)

void ActivityEntranceItem::OnAwake() {
  SetEntranceActive(true);
  ActivityModel::Event_ActivityDataRefresh.Add(this, [this](const Ref<ActivityBaseData>& activity) {
    // Other statuses are ignored here: the close event clears the entrance, and OnUpdate follows
    // the status of the activity held.
    if (activity->Type() != activityType || activity->CurrenStatus() != ActiveStatus::Open) return;
    open_ = true;
    activityBaseData_ = activity;
    SetEntranceActive(true);
  });
  ActivityModel::Event_ActivityClose.Add(this, [this](const Ref<ActivityBaseData>& activity) {
    if (activity->Type() != activityType) return;
    open_ = false;
    activityBaseData_ = {};
    SetEntranceActive(false);
  });
  button->onClick.Add(this, &ActivityEntranceItem::OnClick);
}

void ActivityEntranceItem::OnEnable() {
  if (const auto activity = ActivityModel::GetActivity(static_cast<data::ActivityType>(activityType))) {
    activityBaseData_ = activity;
    // An activity that opened before this HUD was first shown has no other way in.
    if (activity->CurrenStatus() == ActiveStatus::Open) open_ = true;
  }
  // Before it is drawn: the entrance of a closed activity would show for the HUD's first frame, which on the camp's
  // arrival lasts as long as a second.
  OnUpdate();
}

void ActivityEntranceItem::OnUpdate() {
  // Both are needed; without either, the entrance counts as closed. Reading the status on each
  // update hides it as soon as the status changes, even before a close event.
  const ActiveStatus status = open_ && activityBaseData_ ? activityBaseData_->CurrenStatus() : ActiveStatus::Close;
  SetEntranceActive(status == ActiveStatus::Wait || status == ActiveStatus::Open);
  // Before the start the text counts down to the opening, afterwards to the end.
  if (status == ActiveStatus::Wait) text->SetText(ComUtil::GetTimeStr2(activityBaseData_->GetWaitRemainingTime()));
  if (status == ActiveStatus::Open) text->SetText(ComUtil::GetTimeStr2(activityBaseData_->GetRemainingTime()));
}

// Acts on the button's parent, so whatever else lies under that node appears and goes with it.
void ActivityEntranceItem::SetEntranceActive(bool active) { button->GetNode().Parent()->SetActive(active); }

void ActivityEntranceItem::OnClick() {
  constexpr TextId kOpensSoon = 296000002;
  constexpr TextId kHasEnded = 296000003;
  const auto type = static_cast<data::ActivityType>(activityType);
  // Just these two types have a screen to open here; a click on another does nothing.
  if (!activityBaseData_ || (type != data::ActivityTypeFestival && type != data::ActivityTypeMerge)) return;
  // Read afresh, as the status may have changed since the entrance was last drawn.
  const ActiveStatus status = activityBaseData_->CurrenStatus();
  if (status != ActiveStatus::Open) {
    AnimMgr::ShowThirdLevelTip(
        L10Mgr::GetText(status == ActiveStatus::Wait ? kOpensSoon : kHasEnded, Schema::MemberName(type)));
  } else if (type == data::ActivityTypeFestival) {
    UIMgr::ShowUI<SpeciaFestiveUICtrl>();
  } else {
    UIMgr::ShowUI<MergeActivityUICtrl>();
  }
}
