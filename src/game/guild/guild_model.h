// The player's guild: its record, the player's standing in it, and the events that tell of changes.
#pragma once

#include "base/color.h"
#include "base/event.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_data.h"
#include "network.pb.h"

namespace GuildModel {

/// A member's name in the guild's lists: gold for a holder of the advanced month card.
inline constexpr Color MonoCard_Name_Color = Color::FromHex(0xFFE229);
inline constexpr Color Normal_Name_Color = Color::FromHex(0xFFFFFF);

/// The player has founded a guild, or joined one without an application.
inline Event<> Event_HaveGuild;
/// The player has quit; a removal does not raise it.
inline Event<> Event_ExitGuild;
// Raised by pushes.
inline Event<> Event_ApplyListChange;
inline Event<> Event_GuildLeaderChange;
inline Event<> Event_GuildDataChange;

inline Event<> Event_GuildGoldChanged;
inline Event<> Event_GuildRecruitTimerFinish;

/// Empty without a guild. Every reply replaces it, so read it afresh.
inline Ref<GuildData> guildData;
/// May be known while the record is still on its way.
inline std::string GuildId;
inline config::PositionId office = config::PositionIdNil;
inline std::vector<GuildApplyListUI_ItemData> guildApplyList;

inline bool HaveGuild() { return static_cast<bool>(guildData); }
/// The number of the guild's emblem; 0 without a guild.
inline int GuildIcon() { return guildData ? guildData->icon : 0; }
bool GuildUnlock();
bool IsLeader();
bool IsViceLeader();
inline bool IsOfficer() { return IsLeader() || IsViceLeader(); }
/// A member of the player's guild; empty, with a log line, for anybody else.
Ref<GuildMemberData> GetPlayerData(int userId);

int GuildGold();
void SetGuildGold(int gold);

/// Fetches the guild, if there is one, and then the player's standing. Calls back once both have arrived.
void ReqeustGetGuildData(Action action = {});
void PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse& push);

/// Tells whether the player is a member now. A refusal shows its tip and does not call back. Gives whether the request
/// went out.
bool RequestJoinGuild(const std::string& guildId, std::function<void(bool joined)> action);
/// Advertises the guild in the chat.
void RequestGuildRecruit(Action action = {});
/// The server second from which it may do so again.
std::int64_t GuildNextRecruitTime();

}  // namespace GuildModel
