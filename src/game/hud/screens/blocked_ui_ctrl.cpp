/*
 * Opens the feedback form when the screen's button is tapped.
 */
#include "game/hud/screens/blocked_ui_ctrl.h"

#include "game/common/dialogs/contact_us_ui_ctrl.h"

REGISTER_COMPONENT(BlockedUICtrl)

void BlockedUICtrl::OnCreate() {
  confirmButton->onClick.Add([] { UIMgr::ShowUI<ContactUsUICtrl>(); });
}
