// The player's armies, matches and combat records.
#pragma once

#include "game/pvp/model/armies.h"
#include "game/pvp/model/combat_cards.h"
#include "game/pvp/model/combat_records.h"
#include "game/pvp/model/daily_rewards.h"
#include "game/pvp/model/matches.h"
