// An attack by a player who has no client.
#pragma once

#include <functional>

#include "support/server/test_server.h"

network::MatchCommonResponse FindMatch(const TestUser& attacker);
/// Deploys one monster on that player's map, and gives the match.
network::MatchCommonResponse BeginAttack(const TestUser& attacker, int defenderId);
/// Reports the fall of every building on the map of the open attack for which `falls` holds, after a first landing if
/// there was none.
void Destroy(const TestUser& attacker, const std::function<bool(const data::DefensiveGridData&)>& falls);
void DestroyEverything(const TestUser& attacker);
/// Reports the gold taken from each building, by the key of its cell. A win destroys everything first.
network::RequestEndFightResponse EndAttack(const TestUser& attacker, int stars,
                                           const google::protobuf::Map<uint32_t, uint32_t>& plundered = {});
