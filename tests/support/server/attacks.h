// An attack by a player who has no client, fought as an honest client fights it: the battle is run here, from what
// the match handed out, and its own result is reported, which the server's judgement must agree with.
#pragma once

#include "support/server/test_server.h"

/// The tables that the battle reads: a journey's game has its own; a test of the server reads them here, once.
void ReadTables();

/// With an army that flattens any map: the strongest monster, six times.
Account Raider(const Account& account = Account::PastTutorial());
/// A raider who has no army of his own is first given that one.
network::MatchCommonResponse FindMatch(const TestUser& attacker);
/// The code of the same match asked for.
int TryMatch(const TestUser& attacker);
/// The attack on that player: the match, and the first unit of the first army dropped in the battle's first step, on
/// the allowed cell nearest to the base camp.
network::MatchCommonResponse BeginAttack(const TestUser& attacker, int defenderId);

/// Lets time pass until the battle of the attacker's last match can have run that long, as it takes its client: the
/// server believes no battle time that the clock has not seen since the match.
void LetBattleTimePass(const TestUser& attacker, std::int64_t battleMs);

/// The open attack as the server fights it: with its map, its army and whatever it has kept of the reports.
network::ReconnectResponse OpenFight(const TestUser& attacker);

/// The end of the open attack as an honest client reports it.
struct RaidEnd {
  /// The quit, if the raid stops before the battle would end by itself.
  network::ReportFightProcessEvent quit;
  network::RequestEndFightEvent end;
};
/// Fights the open attack, with the rest of the first army dropped in the first step where `BeginAttack` drops its
/// first unit: up to its end, or, when it would gain more than `stars`, quit in the first step that gives it them. The
/// battle's time passes meanwhile.
RaidEnd FightOut(const TestUser& attacker, int stars);
/// Ends the open raid or revenge as `FightOut` fights it; the server must agree.
network::RequestEndFightResponse EndAttack(const TestUser& attacker, int stars);
/// The same for the open friendly match.
void EndFriendlyMatch(const TestUser& attacker, int stars);

/// Where deploying is allowed on the map of the open attack, as far from its buildings as that goes, or as near to its
/// base camp; and where it is not, on the base camp. As reports spell them.
data::Position FarFromTheBuildings(const TestUser& attacker);
/// The same on a defence map, such as the one that a match hands out.
data::Position FarFromTheBuildings(const data::DefensiveData& map);
data::Position NearTheBaseCamp(const TestUser& attacker);
/// At the lowest corner of what a tap can reach on the map of the open attack, or that far beyond it.
data::Position AtTheCornerOfTheReach(const TestUser& attacker, float beyond = 0);
data::Position OnTheBaseCamp(const TestUser& attacker);
