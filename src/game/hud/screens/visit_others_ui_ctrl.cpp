#include "game/hud/screens/visit_others_ui_ctrl.h"

#include "game/app/game_mgr.h"
#include "game/map/model/visit_others_model.h"
#include "game/tutorial/sprite_dialog.h"

REGISTER_COMPONENT(VisitOthersUICtrl)

void VisitOthersUICtrl::OnCreate() {
  entranceBaseCampButton->onClick.Add(this, &VisitOthersUICtrl::OnEntranceBaseCampButtonClick);
  entranceDefensiveCampButton->onClick.Add(this, &VisitOthersUICtrl::OnEntranceDefensiveCampButtonClick);
  backBaseCampButton->onClick.Add(this, &VisitOthersUICtrl::OnBackBaseCampButtonClick);
}

void VisitOthersUICtrl::OnShow() {
  nameText->SetText(VisitOthersModel::Current().name);
  levelText->SetText(std::to_string(VisitOthersModel::Current().level));
  entranceBaseCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersBaseCamp);
  entranceDefensiveCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersFightDef);
}

void VisitOthersUICtrl::OnEntranceBaseCampButtonClick() {
  PoolMgr::RecycleAllSpriteDialogs();
  GameMgr::InFriendMainScene();
}

void VisitOthersUICtrl::OnEntranceDefensiveCampButtonClick() { GameMgr::InFriendFightDef(); }

void VisitOthersUICtrl::OnBackBaseCampButtonClick() {
  Hide();
  GameMgr::LastSelfGameState() == GameState::FightDefMap ? GameMgr::InFightDefScene() : GameMgr::InMainScene();
}
