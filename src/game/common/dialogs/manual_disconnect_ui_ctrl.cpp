/*
 * Shows why the connection was lost and holds the reconnect button back for a while. ShowReason
 * starts the lock, OnUpdate counts it down and repaints the button, and Reconnect acts only after
 * canClick_ has turned true.
 */
#include "game/common/dialogs/manual_disconnect_ui_ctrl.h"

#include "engine/scene/time.h"
#include "game/app/game_mgr.h"
#include "game/app/reconnection.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ManualDisconnectUICtrl)

namespace {

constexpr TextId kReasonText{224000011};
constexpr TextId kReconnectText{224000012};
constexpr TextId kFightNotVerifiedText{224000041};
constexpr float kLockSeconds = 5;

}  // namespace

void ManualDisconnectUICtrl::OnCreate() { reconnectButton->onClick.Add(this, &ManualDisconnectUICtrl::Reconnect); }

void ManualDisconnectUICtrl::RefreshUI() { ShowReason(GameMgr::GameNetMgr().CurrentErrorCode()); }

// Each call starts the full lock again, even if the button was already free. The verify error of a
// fight has a text of its own; other codes share one.
void ManualDisconnectUICtrl::ShowReason(int errorCode) {
  TextExpansion::SetText(describe, errorCode == network::StatusFightVerifyError ? kFightNotVerifiedText : kReasonText,
                         errorCode);
  canClick_ = false;
  timer_ = kLockSeconds;
  reconnectImage->SetSprite(SpriteAtlasUtil::LoadSprite("button_grey"));
}

// Once unlocked, it returns at once, so the plain caption and the green picture are set a single
// time, in the frame the timer runs out.
void ManualDisconnectUICtrl::OnUpdate() {
  if (canClick_) return;
  timer_ -= Time::UnscaledDelta();
  canClick_ = timer_ <= 0;
  const std::string caption = L10Mgr::GetText(kReconnectText);
  // The fraction is cut off: 4.98 seconds left reads "(4)", and the last second reads "(0)".
  reconnectText->SetText(canClick_ ? caption : Format("{0}({1})", caption, TruncToInt(timer_)));
  if (canClick_) reconnectImage->SetSprite(SpriteAtlasUtil::LoadSprite("button_green"));
}

void ManualDisconnectUICtrl::Reconnect() {
  if (!canClick_) return;
  Hide();
  GameMgr::OnGameClientManualReconnect();
}
