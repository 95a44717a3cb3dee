// The guild's reinforcements and friendly matches: a member asks for a monster and another gives one, a member posts
// a friendly match and another fights it.
#pragma once

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "data.pb.h"

/// A member's reinforcement.
struct AssistanceData {
  data::ReinforcementData reinforcementData;
  int monsterId = 0;  ///< 0 while none has been given.
};
using ReinforcementCacheData = AssistanceData;

namespace GuildModel {

/// After every reply to a reinforcement request but a full list.
inline Event<> Event_AssistanceGuildMemberOver;
/// Every member's reinforcement request, by the requester's user id.
inline OrderedMap<int, Ref<AssistanceData>> allAssistanceDic;
/// Every member's open friendly match, by the poster's user id.
inline OrderedMap<int, Ref<data::GuildFriendMatchData>> allFriendMatchDic;
/// The cached guild chat has been read in this run.
inline bool LoadCacheData = false;
/// Server seconds when the player's own request ends, and his own match post.
inline std::int64_t requestAssistanceTimeStamp = 0;
inline std::int64_t requestFriendMatchTimeStamp = 0;

/// With every reply that brings the player's guild.
void InitAssistanceAndFriendMatchData(const data::GuildData& guild);
/// The player has left the guild whose requests and matches are held. The monster that he was given stays, as it is
/// his until it has fought.
void ForgetAssistanceAndFriendMatchData();
/// At a login, from the defence record.
void SetBeAidedMonsterId(int monsterId);

Ref<AssistanceData> GetSelfAssistanceData();
/// That member's request; empty when he has none.
Ref<AssistanceData> GetOtherAssistanceMonsterList(int userId);
/// Seconds until the player may ask for a reinforcement again.
float AssistanceCooldown();
inline int requestAssistanceTime() { return static_cast<int>(AssistanceCooldown()); }
void RequestOtherPlayerAssistance(const std::string& text, int diamonds);
/// Gives one of the player's monsters to a member's request, for one lightning or for diamonds.
void AssistanceOtherPlayer(int monsterId, int userId, int diamonds);
/// The reinforcement that the player was given has been deployed.
void ConsumeAssistanceMonster();
/// That reinforcement; 0 for none.
int BeAidedMonsterId();

/// A guild mate has asked for a reinforcement.
void GetNewReinforcementDataFormNotification(const data::ReinforcementData& request, int userId);
/// A guild mate has given a monster to a request.
void UpdateAssistanceMsg(int giverId, int monsterId, int requesterId);
/// Offers the player's monsters to a guild mate's request, up to that level.
void ShowAssistancePanel(int userId, int monsterId, int level);

/// Seconds until the player may post a friendly match again.
float FriendMatchCooldown();
/// A guild mate has posted a friendly match.
void UpdateFriendMatchMsg(int userId, const data::GuildFriendMatchData& match);
void RequestFriendlyMatch(const std::string& text);
/// Looks at the poster's defence map.
void GetPlayerDefensiveTerrain(const std::string& matchId);
void Request_FriendMatch(const std::string& matchId);
void PlayFriendMatchHistoryFight(const std::string& matchId);

}  // namespace GuildModel
