// The guild battle season as the client knows it, and its requests. An action runs after a successful reply.
#pragma once

#include "base/event.h"
#include "game/guild/battle/guild_battle_records.h"

namespace GuildModel {

/// A full star bar.
inline constexpr float GuildActivityTotalStarCont = 45;

inline Event<> Event_GuildBattleActivityStateChange;

/// Empty until `RequestGetGuildBattleData` has been answered, like the next.
inline Ref<GuildBattleActivityGuildMatchInfoData> guildBattleData;
/// The player's own camp in the match that is being prepared.
inline Ref<GuildBattleActivityMemberData> guildBattleMemberData;
inline bool isJoinBattle = false;
/// By user id.
inline std::map<int, GuildBattleActivityMemberJoinBattleState> agreementJoinBattleList;
inline std::vector<GuildBattleSettlementDailyGuildRankedData> settlementDailyGuildRankedDatas;
inline std::vector<GuildBattleDistributionRewardItemData> guildBattleDistributionRewardDatas;
inline std::vector<GuildBattleMemberRankedData> guildBattleMemberRankedDatas;
inline int GuildActivityInNextStateTimer = 0;

/// `ActivityNoOpen` without a record.
GuildBattleActivityState GuildBattleStage();
GuildBattleActivityMemberJoinBattleState JoinBattleStateOf(int userId);
GuildBattleActivityMemberJoinBattleState SelfJoinBattleState();

/// Starts the stage timer anew, if there is a record.
void GuildActivityInit();
/// Takes a `GetGuildActivityResponse` as it was sent; false if it is none.
bool AnalysisGuildBattleServerData(const std::string& wire);

void RequestGetGuildBattleData(std::function<void(bool)> action);
void RequestJoinGuildBattle(data::GuildActivitySelectType choice, Action action);
void RequestSetGuildBattleMemberList(const std::vector<int>& userIds, Action action);
void RequestAssistMember(int userId, int monsterId, Action action);
void RequestDeleteAssist(int lenderId, int monsterId, Action action);

// The replies of these are not read.
void RequestMatchSchedule(Action action);
void RequestGuildBattleRank(Action action);
void RequestEditDefMap(Action action);
void RequestInvestigation(int userId, Action action);
void RequestAttack(int userId, Action action);
void RequestAttackResult(Action action);
void RequestAllotReward(Action action);

}  // namespace GuildModel
