// The battle of an attack as the server's judge fights it, fought here as an honest client fights it.
#pragma once

#include "battle/headless_battle.h"
#include "network.pb.h"

/// The battle of the attack's map, its first army and its deployments, up to `endMs`.
BattleOutcome JudgeLocally(const network::ReconnectResponse& fight, std::int64_t endMs);
/// The end of a battle that came to that outcome, as the client reports it with its table version.
network::RequestEndFightEvent EndOf(const BattleOutcome& outcome, const std::string& version);
