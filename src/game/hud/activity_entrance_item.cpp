#include "game/hud/activity_entrance_item.h"

#include "framework/com_util/number_texts.h"
#include "game/activities/activity_model.h"
#include "game/activities/merge_activity_ui_ctrl.h"
#include "game/activities/specia_festive_ui_ctrl.h"
#include "game/hud/tips.h"
#include "schema/member_name.h"

REGISTER_COMPONENT(ActivityEntranceItem)

void ActivityEntranceItem::OnAwake() {
  ActivityModel::Event_ActivityDataRefresh.Add(this, [this](const Ref<ActivityBaseData>& activity) {
    if (activity->Type() == activityType && activity->CurrenStatus() == ActiveStatus::Open)
      activityBaseData_ = activity;
  });
  ActivityModel::Event_ActivityClose.Add(this, [this](const Ref<ActivityBaseData>& activity) {
    if (activity->Type() == activityType) activityBaseData_ = {};
  });
  button->onClick.Add(this, &ActivityEntranceItem::OnClick);
}

void ActivityEntranceItem::OnUpdate() {
  const ActiveStatus status = activityBaseData_ ? activityBaseData_->CurrenStatus() : ActiveStatus::Close;
  button->GetNode().Parent()->SetActive(status == ActiveStatus::Wait || status == ActiveStatus::Open);
  if (status == ActiveStatus::Wait) text->SetText(ComUtil::GetTimeStr2(activityBaseData_->GetWaitRemainingTime()));
  if (status == ActiveStatus::Open) text->SetText(ComUtil::GetTimeStr2(activityBaseData_->GetRemainingTime()));
}

void ActivityEntranceItem::OnClick() {
  constexpr TextId kOpensSoon = 296000002;
  constexpr TextId kHasEnded = 296000003;
  const auto type = static_cast<data::ActivityType>(activityType);
  if (!activityBaseData_ || (type != data::ActivityTypeFestival && type != data::ActivityTypeMerge)) return;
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
