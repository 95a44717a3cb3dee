// The opponent of an attack, the end of one, an attack that was left unfinished, and being attacked.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/battle_type.h"
#include "net/server_callback.h"
#include "network.pb.h"

struct ClientMatchData {
  void Clear() { *this = {}; }

  std::string matchId;  ///< Of a friendly match whose map is being looked at.
  data::DefensiveData map;
  data::PlayerData player;
  std::map<uint32_t, uint32_t> plunderable;
  int64_t time = 0;  ///< The server's second at which the mines are valued.
  std::optional<data::DuvaData> duvaData;
  data::PVPUpdateTrophy winTrophy, loseTrophy;
  int attackerReinforce = 0;
};

namespace BattleModel {

const ClientMatchData& CurrentMatchData();
void MatchPlayer(const network::MatchCommonResponse& match);
void MatchPlayer(const network::GetFriendFightTerrainResponse& terrain, const std::string& matchId);
/// Lays out the map of the current opponent and enters the fight scene.
void EnterTheMatch(BattleType type);
/// Lets the handler of a match request accept the two expected refusals, with their toasts, before `onRefused`.
ServerCallback TolerateNoMatch(const ServerCallback& handler, std::function<void()> onRefused);
/// Applies the end of an attack.
void PVPSettlement(const network::RequestEndFightResponse& result);

// The attack that the server still holds open.
const std::optional<network::ReconnectResponse>& UncompletedCombat();
void RequestServer_GetUncompletedCombat();
/// Shows the screen of an attack that was left unfinished, if there is one.
bool CheckUncompletedCombat();
void ContinueTheUncompletedCombat();
void FinishTheUncompletedCombat();
/// Before another attack begins while the unfinished one is still offered, as when a screen over its question led to
/// the raids: the server settles the unfinished one first, so it is given up here, its question hidden, and its
/// settlement (the plunder, the trophies, the match spent) is heard as a give-up's.
void GiveUpTheUncompletedCombat();

/// Whether another player is attacking the defence map now.
bool BeAttacking();
const network::PushFightingResponse& BeAttackingData();
int BeAttackingTimer();
void PlayerBeAttacking(const network::PushFightingResponse& push);
void PlayerBeAttacked();

void ClearMatches();

}  // namespace BattleModel
