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
/// The player's own camp: in today's match on a battle day, else in the match that is being prepared.
inline Ref<GuildBattleActivityMemberData> guildBattleMemberData;
inline bool isJoinBattle = false;
/// By user id.
inline std::map<int, GuildBattleActivityMemberJoinBattleState> agreementJoinBattleList;
inline std::vector<GuildBattleSettlementDailyGuildRankedData> settlementDailyGuildRankedDatas;
inline std::vector<GuildBattleDistributionRewardItemData> guildBattleDistributionRewardDatas;
/// Best first; the activity data fills it from the members' score lines.
inline std::vector<GuildBattleMemberRankedData> guildBattleMemberRankedDatas;
/// The guilds of the player's group, best first, as the guild ranking gives them.
inline std::vector<GuildBattleGuildRankedData> guildBattleGuildRankedDatas;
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

/// With the matches of the player's group by battle day.
void RequestMatchSchedule(std::function<void(GuildBattleScheduleDays)> action);
/// Fills the settlement's rows and the guild ranking.
void RequestGuildBattleRank(Action action);
/// Hands the season's reward to these members; the player's own share is paid at once.
void RequestAllotReward(const std::vector<int>& userIds, Action action);

// The replies of these are not read.
void RequestEditDefMap(Action action);
void RequestInvestigation(int userId, Action action);
void RequestAttack(int userId, Action action);
void RequestAttackResult(Action action);

}  // namespace GuildModel
