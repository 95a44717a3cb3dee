// The guilds that all players share. A user's `Base().guildid()` names theirs.
#pragma once

#include "server/core/user.h"

namespace Guilds {

using Guild = server::GuildSaveData;

/// Indexes of guilds: by language, by the pieces, the suffixes and the whole of their names in lower case, by those who
/// have applied, and those that take part in the guild battle.
inline constexpr char kByLanguage[] = "guilds by language";
inline constexpr char kByNamePiece[] = "guilds by name piece";
inline constexpr char kByNameSuffix[] = "guilds by name suffix";
inline constexpr char kByName[] = "guilds by name";
inline constexpr char kByApplicant[] = "guilds by applicant";
inline constexpr char kInBattle[] = "guilds in the battle";

/// Null for a user without a guild.
Guild* Find(const User& user);
/// Refuses a user without a guild.
Guild& Of(const User& user);
/// Null for somebody who is no member.
server::GuildPlayerItem* FindMember(Guild& guild, uint32_t userId);
std::vector<User> Members(const Guild& guild);
bool IsFull(const Guild& guild);

/// Founds the guilds that a new world has, with their members, once in its life, as the server starts: made in the
/// first look at the guilds or the boards, they held the server's thread and every player online with it.
void SeedOnce();
/// One of those members, who have no defences to attack.
inline bool IsSeeded(const User& user) { return user.Number("seeded member") != 0; }
/// A new guild with that user as its president.
Guild& Found(const User& president, const data::GuildBaseData& settings);
/// Also withdraws the user's applications to all guilds.
void AddMember(Guild& guild, const User& user);
/// Brings the member count and the leaders of the base data in step with the member list.
void Recount(Guild& guild);

/// What anybody may see: the base data and the members.
data::GuildData PublicView(const Guild& guild);
/// With the applications, the reinforcements and the friendly matches.
data::GuildData MemberView(const Guild& guild);
/// Pushes the change to every member but `except`: a change of the applications with their cards alone, any other with
/// the public view. What each member is pushed of his guild, whoever tells it, comes within his share: 256 KiB at
/// once, then 4 KiB a second; beyond it a push waits for him, in the place of the last of the same part of the guild
/// that waits (the applications, the members, the offices, the settings, a member's request for reinforcements or
/// offer of a friendly match), and goes as his share allows.
void Announce(const Guild& guild, network::PushGuildChangeType change, uint32_t except = 0);
/// A notice of reinforcements or friendly matches, to every member online, the actor included, but those named.
void Notify(const Guild& guild, data::ChatBroadcastData notice, const std::vector<uint32_t>& except = {});
/// Announces the change that the teller made, or notifies his notice, at his pace of what he tells the whole guild:
/// his taps' (30 at once, then one each 33 ms) and, in the bytes that each member is pushed, 256 KiB at once, then
/// 4 KiB a second, so that no member who reads slowly is pushed more than his connection may hold. Beyond either the
/// request is refused with `StatusRequestError`.
void Tell(const User& teller, const Guild& guild, network::PushGuildChangeType change, uint32_t except = 0);
void Tell(const User& teller, const Guild& guild, data::ChatBroadcastData notice);

/// Sends what waits for members whose share allows it now; at each tick.
void SendWaitingPushes();
/// His chat connection has ended: what waits for him goes, as his next sign-in asks for the guild again.
void ForgetWaitingPushes(uint32_t memberId);
/// He has left the guild or been removed from it: what of it waits for him goes once that is saved, so that none of it
/// comes after his removal, nor in the guild that he joins next.
void Left(uint32_t memberId);

/// The reinforcement that the user was given has fought: it leaves the defence record and the guild's requests.
void UseUpReinforcement(const User& user);
/// Who gave the user the reinforcement that he holds. A loan never fights the one who lent it.
int64_t& ReinforcementLender(const User& user);

}  // namespace Guilds
