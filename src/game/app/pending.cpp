#include "base/pending.h"

#include "game/app/start_game.h"

PENDING void StartGame(const StartOptions&) {}
