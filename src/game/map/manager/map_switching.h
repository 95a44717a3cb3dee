// Follows the game state with the maps: builds or reconnects the one that is entered, and keeps or drops the last.
#pragma once

#include "game/app/game_state.h"

namespace MapMgr {

void GameStateLeaveHandler(GameState curState, GameState nextState);
void GameStateChangeHandler(GameState lastState, GameState nextState);

}  // namespace MapMgr
