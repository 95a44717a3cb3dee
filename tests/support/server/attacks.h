// An attack by a player who has no client.
#pragma once

#include "support/server/test_server.h"

network::MatchCommonResponse FindMatch(const TestUser& attacker);
/// Deploys one monster on that player's map.
void BeginAttack(const TestUser& attacker, int defenderId);
void EndAttack(const TestUser& attacker, int stars);
