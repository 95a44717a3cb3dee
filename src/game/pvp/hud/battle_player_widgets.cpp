/*
 * Registers the top-edge views and turns a countdown's milliseconds into the text of its label.
 */
#include "game/pvp/hud/battle_player_widgets.h"

#include "framework/time_util.h"

REGISTER_COMPONENT(BattlePlayerInfo)
REGISTER_COMPONENT(BattleCountdown)

void BattleCountdown::Show(std::int64_t msLeft) {
  timeText->SetText(TimeUtil::ConvertSecondsToDateTimeString_DHMS(msLeft / 1000, /*trimZero=*/true));
}
