/*
 * Shows the time left of an attack on the player, worked out afresh from the model's timer on each
 * update, with a button back to the main scene.
 */
#include "game/pvp/be_attacking_ui_ctrl.h"

#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/pvp/model/matches.h"
#include "l10n/l10_mgr.h"

REGISTER_COMPONENT(BeAttackingUICtrl)

namespace {
constexpr TextId kTimeLeftText{213000046};
}

void BeAttackingUICtrl::OnCreate() {
  returnButton->onClick.Add(this, [this] {
    Hide();
    GameMgr::InMainScene();
  });
}

void BeAttackingUICtrl::OnUpdate() {
  // When no attack is running, the label keeps its last text.
  if (!BattleModel::BeAttacking()) return;
  const float seconds = TimerMgr::GetRemainTimeToSecond(BattleModel::BeAttackingTimer());
  countdown->SetText(L10Mgr::GetText(kTimeLeftText) +
                     TimeUtil::ConvertSecondsToDateTimeString_DHMS(seconds, /*trimZero=*/true));
}
