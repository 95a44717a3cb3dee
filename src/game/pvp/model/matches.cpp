/*
 * Keeps the current opponent, an attack the server still holds open, and an incoming attack in
 * variables that the functions below share. A match reply is copied into currentMatchData,
 * EnterTheMatch lays it out and opens the fight scene, and PVPSettlement books the result. An
 * unfinished attack is either resumed, which refills currentMatchData from the reconnect reply, or
 * given up, which ends in the same settlement. The incoming attack is independent of both and ends
 * with PlayerBeAttacked or when its timer runs out.
 */
#include "game/pvp/model/matches.h"

#include <algorithm>

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_assistance.h"
#include "game/hud/tips.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacking_ui_ctrl.h"
#include "game/pvp/screens/uncompleted_combat_ui.h"
#include "game/tasks/task_mgr.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace BattleModel {
namespace {

// Bounds how long BeAttacking can stay true when no PlayerBeAttacked call follows.
constexpr float kLongestAttackSeconds = 180;

constexpr TextId kOutdatedText{201000046};
constexpr TextId kNoOpponentText{213000063};

constexpr int kWinEvent = 12307;
constexpr int kLossEvent = 12308;
constexpr int kPlunderEvent = 12311;
constexpr int kStarsEvent = 12313;

ClientMatchData currentMatchData;
std::optional<network::ReconnectResponse> uncompletedCombat;
/// A give-up of the unfinished attack has been sent and not yet answered.
bool givingUp = false;

bool beAttacking = false;
network::PushFightingResponse beAttackingData;
int beAttackingTimer = 0;

/// From the fields that a match and an unfinished attack have in common.
template <class Reply>
void FillMatch(const Reply& reply, int reinforcement) {
  // The whole struct is replaced, so matchId and duvaData fall back to empty here. Setting fields
  // one by one would let an earlier opponent's duvaData survive when the new reply has none.
  currentMatchData = {.map = reply.defensive(),
                      .player = reply.defender(),
                      .plunderable = {reply.plunderablemap().begin(), reply.plunderablemap().end()},
                      .time = reply.time(),
                      .winTrophy = reply.wintrophy(),
                      .loseTrophy = reply.losetrophy(),
                      .attackerReinforce = reinforcement};
  if (reply.has_duvadata()) currentMatchData.duvaData = reply.duvadata();
}

void LoadMatchMap(BattleType type) {
  const ClientMatchData& match = currentMatchData;
  // Hands over pointers into currentMatchData, so that must be filled first; a null last argument
  // stands for no duvaData.
  FightingSceneModel::LoadPvpData(type, &match.player, &match.map, match.duvaData ? &*match.duvaData : nullptr);
}

void ReceiveLoot(int id, int amount) {
  ComUtil::ReceiveServerReward(id, amount);
  // Other materials are credited and stop here; only money counts towards the plunder task and its
  // event.
  if (id != data::VariableMoney) return;
  TaskMgr::UpdateTask(TaskType::PVP_Steal_Gold, amount);
  // Reported in thousands, rounded up: 1000 gives 1 and 1001 gives 2. Dividing by a double keeps
  // the fraction that integer division would drop before ceil.
  GameAnalysisMgr::GameAnalysisMethod(kPlunderEvent, static_cast<int>(std::ceil(amount / 1000.0)));
}

// Lowers only the flag; the data and the timer id stay until PlayerBeAttacked or the next attack.
void BeAttackingTimerEndHandler() {
  beAttacking = false;
  if (UIMgr::IsOpen<BeAttackingUICtrl>()) UIMgr::HideUI<BeAttackingUICtrl>();
}

}  // namespace

const ClientMatchData& CurrentMatchData() { return currentMatchData; }

void MatchPlayer(const network::MatchCommonResponse& match) { FillMatch(match, match.attackerreinforce()); }

void MatchPlayer(const network::GetFriendFightTerrainResponse& terrain, const std::string& matchId) {
  // Trophies, plunder and the other fields not named return to their defaults, so nothing of an
  // earlier match shows through.
  currentMatchData = {.matchId = matchId, .map = terrain.defensive(), .player = terrain.defender()};
}

void EnterTheMatch(BattleType type) {
  LoadMatchMap(type);
  GameMgr::InPVPFightingScene();
}

ServerCallback TolerateNoMatch(const ServerCallback& handler, std::function<void()> onRefused) {
  return handler.Tolerate(
      {network::StatusVersionMismatch, network::StatusFightInsufficientUsers}, [onRefused](int code) {
        AnimMgr::ShowThirdLevelTip(
            L10Mgr::GetText(code == network::StatusVersionMismatch ? kOutdatedText : kNoOpponentText));
        // onRefused may be empty, and calling an empty std::function would throw.
        if (onRefused) onRefused();
      });
}

void PVPSettlement(const network::RequestEndFightResponse& result) {
  // Credited in order of id, so the sequence is the same each time; a protobuf map has no fixed
  // order of its own.
  for (const auto& [id, amount] : Schema::SortedByKey(result.materiallist())) ReceiveLoot(id, amount);

  // A single star is enough for a win.
  const bool won = result.stars() > 0;
  if (won) TaskMgr::UpdateTask(TaskType::PVP_Battle_Win, 1);
  GameAnalysisMgr::GameAnalysisMethod(won ? kWinEvent : kLossEvent, PlayerModel::GameData().Level());
  GameAnalysisMgr::GameAnalysisMethod(kStarsEvent, static_cast<float>(result.stars()));

  ComUtil::ModifySupplies(data::VariablePVPPoints, result.updatetrophy().attackerupdatetrophy());
  // A free match is spent before any action points: with one left, this attack costs no points.
  // The count has to be read before UseFreeMatches runs.
  if (FreeMath().remainingcount() > 0) {
    UseFreeMatches();
  } else {
    ComUtil::ModifySupplies(data::VariableLightning, -ConstValue(GameConst::kMatchActionPoints));
  }
  AddStars(result.stars());
  // Whichever way the attack ended, there is nothing left to resume.
  uncompletedCombat.reset();
}

const std::optional<network::ReconnectResponse>& UncompletedCombat() { return uncompletedCombat; }

void RequestServer_GetUncompletedCombat() {
  GameMgr::GameNetMgr().Send(cmd::Reconnect, OnReply<network::ReconnectResponse>([](const auto& reply) {
                               // A give-up whose answer a lost connection took is asked again, if still offered.
                               givingUp = false;
                               // A reply with no field set serialises to zero bytes, and is taken
                               // to mean that no attack is open.
                               uncompletedCombat = reply.ByteSizeLong() > 0 ? std::optional(reply) : std::nullopt;
                             }));
}

bool CheckUncompletedCombat() {
  if (uncompletedCombat) UIMgr::ShowUI<UncompletedCombatUI>();
  return uncompletedCombat.has_value();
}

void ContinueTheUncompletedCombat() {
  if (!uncompletedCombat) return;
  const network::ReconnectResponse& fight = *uncompletedCombat;
  // Has to precede LoadMatchMap, which reads the currentMatchData filled here.
  FillMatch(fight, fight.attackerreinforceid());
  // The army index comes from the first recorded step; with no steps the current choice is left
  // alone.
  if (!fight.process().empty()) SetCurrentCombatArmyIndex(fight.process(0).process().battlearrayindex());
  LoadMatchMap(BattleType::Match);
  BattleSystem::PrepareRecoveringData(fight.process());
  GameMgr::InPVPFightingScene();
}

void FinishTheUncompletedCombat() {
  // The second condition keeps a repeated tap from sending another request while the first is
  // unanswered.
  if (!uncompletedCombat || givingUp) return;
  givingUp = true;
  // Worked out before sending and captured by value, because the answer comes later and
  // uncompletedCombat may have been replaced or reset by then.
  const bool reinforced =
      std::ranges::count(uncompletedCombat->process(), data::PVPReinforceBattle, &data::PVPItem::event) > 0;
  const auto settle = OnReply<network::RequestEndFightResponse>([reinforced](const auto& result) {
    givingUp = false;
    if (reinforced) GuildModel::ConsumeAssistanceMonster();
    PVPSettlement(result);
  });
  // On an error the offer is dropped without any settlement, so no loot, trophies or match cost
  // are booked.
  GameMgr::GameNetMgr().Send(cmd::ActiveFinish, settle.OnError([](int) {
    givingUp = false;
    uncompletedCombat.reset();
  }));
}

void GiveUpTheUncompletedCombat() {
  if (!uncompletedCombat) return;
  if (UIMgr::IsOpen<UncompletedCombatUI>()) UIMgr::HideUI<UncompletedCombatUI>();
  FinishTheUncompletedCombat();
}

bool BeAttacking() { return beAttacking; }
const network::PushFightingResponse& BeAttackingData() { return beAttackingData; }
int BeAttackingTimer() { return beAttackingTimer; }

void PlayerBeAttacking(const network::PushFightingResponse& push) {
  beAttackingData = push;
  beAttacking = true;
  // The earlier timer must go first. With attacks at 0 and 100 seconds, it would fire at 180 and
  // end the second one after only 80.
  TimerMgr::CloseIfOpen(beAttackingTimer);
  beAttackingTimer =
      TimerMgr::StartOneTimerWithSecond(kLongestAttackSeconds, BeAttackingTimerEndHandler, /*compensation=*/false);
}

void PlayerBeAttacked() {
  beAttacking = false;
  beAttackingData.Clear();
  // The id is zeroed as the timer is closed, so BeAttackingTimer does not give out a closed one.
  TimerMgr::CloseIfOpen(std::exchange(beAttackingTimer, 0));
}

void ClearMatches() {
  PlayerBeAttacked();
  uncompletedCombat.reset();
  // Left set, it would make FinishTheUncompletedCombat return at once until the next reconnect
  // reply.
  givingUp = false;
}

}  // namespace BattleModel
