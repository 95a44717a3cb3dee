/*
 * Opens the nest's screen from the bar's button, and sets the bar up one sorting layer in front of
 * the nest.
 */
#include "game/hud/nest/sleeping_bar.h"

#include "framework/com_util/layers.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/nest/biological_recovery_ui_ctrl.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SleepingBar)

void SleepingBar::OnAwake() {
  trigger->onClick.Add([] { UIMgr::ShowUI<BiologicalRecoveryUICtrl>(); });
}

void SleepingBar::Initialize(int timerId, std::string_view sortingLayer, int sortingOrder) {
  // The full length is the whole period, even if the timer has less left.
  ProgressBar::Initialize(timerId, static_cast<float>(BiologicalRecoveryModel::NestRow().recoveryTime),
                          ComUtil::NextSortingLayer(sortingLayer), sortingOrder);
}
