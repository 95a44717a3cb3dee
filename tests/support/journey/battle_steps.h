// What a journey does and reads in a battle.
#pragma once

#include <string>

#include "base/geometry.h"
#include "game/battle/battle_system.h"
#include "support/player.h"

class TestUser;

/// Until the battle has reached that stage and its map has been built.
void WaitFor(Player& player, BattleProgress progress);
/// The middle of a card of the army, on the screen.
Vec2 CardPoint(int index);
/// Asks for a match against that defender, as the debug menu's attack on a chosen player does, and waits two seconds
/// into its preparation.
void EnterAMatchAgainst(Player& player, const TestUser& attacker, const TestUser& defender);
/// Every hit of the battle, and where and how each unit ended: equal for a battle and its replay.
std::string BattleOutcome();
