/*
 * Runs the screen shown during a visit: it fills in the host's name and level from
 * VisitOthersModel and turns three buttons into scene changes of GameMgr. OnShow reads the game
 * state to choose the buttons, so it must run after the state has changed to the visited map.
 */
#include "game/hud/screens/visit_others_ui_ctrl.h"

#include "game/app/game_mgr.h"
#include "game/map/model/visit_others_model.h"
#include "game/tutorial/sprite_dialog.h"

REGISTER_COMPONENT(VisitOthersUICtrl)
REGISTER_COMPONENT(VisitOthersView)

void VisitOthersUICtrl::OnCreate() {
  view->entranceBaseCampButton->onClick.Add(this, &VisitOthersUICtrl::OnEntranceBaseCampButtonClick);
  view->entranceDefensiveCampButton->onClick.Add(this, &VisitOthersUICtrl::OnEntranceDefensiveCampButtonClick);
  view->backBaseCampButton->onClick.Add(this, &VisitOthersUICtrl::OnBackBaseCampButtonClick);
}

void VisitOthersUICtrl::OnShow() {
  view->nameText->SetText(VisitOthersModel::Current().name);
  view->levelText->SetText(std::to_string(VisitOthersModel::Current().level));
  // The button that leads to the map already on view is hidden, so from the base camp only the
  // defence map is offered, and the reverse.
  view->entranceBaseCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersBaseCamp);
  view->entranceDefensiveCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersFightDef);
}

void VisitOthersUICtrl::OnEntranceBaseCampButtonClick() {
  PoolMgr::RecycleAllSpriteDialogs();
  GameMgr::InFriendMainScene();
}

void VisitOthersUICtrl::OnEntranceDefensiveCampButtonClick() { GameMgr::InFriendFightDef(); }

void VisitOthersUICtrl::OnBackBaseCampButtonClick() {
  Hide();
  // Any last own state other than FightDefMap leads to the main scene.
  GameMgr::LastSelfGameState() == GameState::FightDefMap ? GameMgr::InFightDefScene() : GameMgr::InMainScene();
}
