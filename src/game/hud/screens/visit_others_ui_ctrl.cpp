#include "game/hud/screens/visit_others_ui_ctrl.h"

#include "game/app/game_mgr.h"
#include "game/map/model/visit_others_model.h"
#include "game/tutorial/sprite_dialog.h"

REGISTER_COMPONENT(VisitOthersUICtrl)

void VisitOthersUICtrl::OnCreate() {
  entranceBaseCampButton->onClick.Add([] {
    PoolMgr::RecycleAllSpriteDialogs();
    GameMgr::InFriendMainScene();
  });
  entranceDefensiveCampButton->onClick.Add(&GameMgr::InFriendFightDef);
  backBaseCampButton->onClick.Add(this, &VisitOthersUICtrl::GoHome);
}

void VisitOthersUICtrl::OnShow() {
  nameText->SetText(VisitOthersModel::Current().name);
  levelText->SetText(std::to_string(VisitOthersModel::Current().level));
  entranceBaseCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersBaseCamp);
  entranceDefensiveCampButton->SetActive(GameMgr::GetGameState() != GameState::VisitOthersFightDef);
}

void VisitOthersUICtrl::GoHome() {
  Hide();
  GameMgr::LastSelfGameState() == GameState::FightDefMap ? GameMgr::InFightDefScene() : GameMgr::InMainScene();
}
