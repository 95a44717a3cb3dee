/*
 * Wires the buttons of two dialogs as each is created: confirming in either one quits the game,
 * and only the quit question can be cancelled.
 */
#include "engine/canvas/button.h"
#include "game/account/dialogs/quit_game_ui_ctrl.h"
#include "game/account/dialogs/restart_game_ui_ctrl.h"
#include "game/app/game_mgr.h"

REGISTER_COMPONENT(QuitGameView)
REGISTER_COMPONENT(QuitGameUICtrl)
REGISTER_COMPONENT(RestartGameUICtrl)

void QuitGameUICtrl::OnCreate() {
  view->okButton->onClick.Add(GameMgr::Quit);
  view->cancelButton->onClick.Add(this, [this] { Close(); });
}

void RestartGameUICtrl::OnCreate() { confirmButton->onClick.Add(GameMgr::Quit); }
