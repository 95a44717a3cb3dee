/*
 * Checks a name and an identity number locally, sends them to the server and stores the birthday
 * that comes back. A stored birthday marks the check as completed, so one window serves two cases:
 * without it the form is shown and the button submits, with it the notice is shown and the button
 * quits.
 */
#include "game/account/dialogs/real_name_ui_ctrl.h"

#include "engine/canvas/button.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"

REGISTER_COMPONENT(RealNameView)
REGISTER_COMPONENT(RealNameUICtrl)

namespace {

constexpr TextId kBadNumberText = 291600010;
constexpr TextId kBadNameText = 291600011;
constexpr TextId kRefusedText = 291600012;

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace

void RealNameUICtrl::OnCreate() { view->confirmButton->onClick.Add(this, &RealNameUICtrl::Confirm); }

void RealNameUICtrl::OnShow() {
  view->confirmButton->SetInteractable(true);
  view->form->SetActive(!PlayerModel::IsRealNameCompleted());
  view->disableGameTimeTipText->SetActive(PlayerModel::IsRealNameCompleted());
}

void RealNameUICtrl::Confirm() {
  if (PlayerModel::IsRealNameCompleted()) return GameMgr::Quit();
  if (!QVAntiAddictionMgr::VerifyIDCard(view->idInputField->Text())) return ShowTip(kBadNumberText);
  if (!QVAntiAddictionMgr::VerifyName(view->nameInputField->Text())) return ShowTip(kBadNameText);
  // Locked while the request is out, so that a second click can't send it again. `OnVerified` and
  // `OnRefused` unlock it, and so does showing the window anew.
  view->confirmButton->SetInteractable(false);
  network::RealNameVerifiedEvent event;
  event.set_name(view->nameInputField->Text());
  event.set_idnum(view->idInputField->Text());
  const auto onReply = [this](const network::RealNameVerifiedResponse& reply) { OnVerified(reply.birthdate()); };
  GameMgr::GameNetMgr().Send(
      cmd::RealNameVerified, event,
      OnReply<network::RealNameVerifiedResponse>(Guarded(this, onReply))
          .Tolerate({network::StatusFailed, network::StatusSystemError, network::StatusRealNameVerifiedError},
                    Guarded(this, [this](int) { OnRefused(); })));
}

void RealNameUICtrl::OnVerified(const std::string& birthday) {
  PlayerModel::SetBirthday(birthday);
  // A reply can succeed and still carry an empty birthday; that leaves the check open and is
  // handled as a refusal.
  if (!PlayerModel::IsRealNameCompleted()) return OnRefused();
  view->confirmButton->SetInteractable(true);
  // On false the window stays open and the launch does not go on from here. The birthday is
  // already stored by then, so the next click on the button quits.
  if (!QVAntiAddictionMgr::Initialize(/*strictMode=*/true, /*certified=*/true, /*skipCheck=*/false, birthday)) return;
  LaunchMgr::CompareDevice();
  Hide();
}

void RealNameUICtrl::OnRefused() {
  view->confirmButton->SetInteractable(true);
  ShowTip(kRefusedText);
}
