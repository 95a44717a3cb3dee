// Finding, founding, running and leaving a guild. An action runs once the reply has been applied, and not after a
// refusal unless that is said.
#pragma once

#include "game/guild/guild_model.h"
#include "game/guild/guild_rules.h"

namespace GuildModel {

/// The page of recommendations that is shown.
inline std::vector<Ref<GuildData>> RecommendList;
inline std::vector<Ref<GuildData>> SearchList;

/// False for a day after leaving a guild, while the timer runs.
inline bool CanJoinGuild = true;
inline int LastLeaveGuildTimer = 0;
/// The recruit cooldown's timer; 0 when none runs.
inline int GuildRecruitTimer = 0;

/// Seconds between two refreshes of the recommendations that the player asks for.
int MaualRefreshIntervalRecommendInterval();

/// Turns to the next page; asks the server only for another language, or when the last reply is used up.
void RequestRecommendGuild(const L10Mgr::Language& language, Action action);
void RequestFindGuild(const std::string& name, Action action);
/// The caller has checked the name and the price.
void RequestCreateGuild(const std::string& name, const GuildSettings& settings, Action action);
void RequestEditGuildInfo(const GuildSettings& settings, Action action);
void RequestLeaveGuild(Action action);

void ReqeustGuildApplyList(Action action);
// After an ordinary refusal these two still drop the applicant and call back.
void RequestAgreeJoinApply(int userId, std::function<void(bool accepted)> action);
void RequestRefuseJoinApply(int userId, Action action);
void RequestRefuseAllJoinApply(Action action);

void RequestAppointLeader(int userId, config::PositionId position, Action action);
void RequestKickOutMember(const GuildMemberData& member, Action action);

/// At a login it resumes the stored cooldown; otherwise it starts a new one.
void GuildRecruitTimerStart(bool atLogin);

}  // namespace GuildModel
