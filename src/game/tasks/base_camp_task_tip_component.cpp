/*
 * Shows claimable tasks and level rewards as one sum on a red dot, counting both afresh each time
 * the number of claimable tasks may have changed.
 */
#include "game/tasks/base_camp_task_tip_component.h"

#include "game/activities/level_glory_model.h"
#include "game/tasks/base_camp_task_model.h"

REGISTER_COMPONENT(BaseCampTaskTipComponent)

void BaseCampTaskTipComponent::OnAwake() {
  BaseCampTaskModel::Event_TaskFinishCountChange.Add(this, &BaseCampTaskTipComponent::Show);
}

void BaseCampTaskTipComponent::Show() {
  redDotComponent->ShowRedDotText(BaseCampTaskModel::TaskFinishCount() + LevelGloryModel::CanReceiveTipCount());
}
