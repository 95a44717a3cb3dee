// The battle of an attack as an honest client fights it, and as the server's judge fights it.
#pragma once

#include "battle/headless_battle.h"
#include "network.pb.h"
#include "support/server/test_server.h"

/// The battle of the attacker's last match, up to `endMs`, as his client fights it: laid through the game's own setup
/// from what the server handed out for it (the kind of battle, the map, the match's time and the reinforcements), with
/// his own first lineup and the deployments that he reported.
BattleOutcome FightAsTheClient(const TestUser& attacker, const std::vector<data::PVPItem>& reported,
                               std::int64_t endMs);
/// The battle of the open attack as the server keeps it, with its first army and its deployments, up to `endMs`: what
/// the judge fights, for measuring it. An honest report comes from `FightAsTheClient`, which can tell the two apart.
BattleOutcome JudgeLocally(const network::ReconnectResponse& fight, std::int64_t endMs);
/// The end of a battle that came to that outcome, as the client reports it with its table version.
network::RequestEndFightEvent EndOf(const BattleOutcome& outcome, const std::string& version);
