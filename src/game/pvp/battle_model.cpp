/*
 * Ties the player's battle data to the session: it is loaded from the login reply and again on a
 * manual reconnection, and cleared on logout or a manual disconnection. RegisterBattleModel hands
 * these functions over as callbacks, so registering alone loads and clears nothing.
 */
#include "game/pvp/battle_model.h"

#include "framework/player_profile.h"
#include "game/app/model_mgr.h"
#include "game/battle/battle_system.h"

namespace BattleModel {
namespace {

void LoadServerData(const network::GetLoginDataResponse& serverData) {
  LoadLineupData(serverData);
  LoadDailyReward(serverData);
  LoadFreeMatchData(serverData);
  // These two take nothing from serverData: the records and an unfinished combat are asked for
  // separately.
  RequestServer_GetAllCombatRecord();
  RequestServer_GetUncompletedCombat();
}

void Clear() {
  ClearMatches();
  ClearLineup();
  ClearProcess();
  ClearHistory();
  ClearDailyReward();
  ClearFreeMatchData();
  BattleSystem::ClearBattleSystem();
}

/// The list is empty until the records have arrived, and must not replace the stored one then.
void SaveWatchedRecords() {
  if (!WatchedCombatRecord().empty()) PlayerProfile::SaveCombatRecord(WatchedCombatRecord());
}

}  // namespace
}  // namespace BattleModel

void RegisterBattleModel() {
  using namespace BattleModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = LoadServerData});
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = Clear, .OnManualReconnection = LoadServerData});
  ModelMgr::RegisterLogout({.Logout = Clear});
  PlayerProfile::onSaveAll.Add(SaveWatchedRecords);
}
