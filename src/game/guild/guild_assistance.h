// The guild's reinforcements and friendly matches.
#pragma once

#include "base/ordered_map.h"
#include "base/ref.h"
#include "data.pb.h"

/// A member's reinforcement.
struct AssistanceData {
  data::ReinforcementData reinforcementData;
  int monsterId = 0;  ///< 0 while none has been given.
};

namespace GuildModel {

/// With every reply that brings the player's guild.
void InitAssistanceAndFriendMatchData(const data::GuildData& guild);
/// At a login, from the defence record.
void SetBeAidedMonsterId(int monsterId);

Ref<AssistanceData> GetSelfAssistanceData();
/// Seconds until the player may ask for a reinforcement again.
float AssistanceCooldown();
void RequestOtherPlayerAssistance(const std::string& text, int diamonds);
/// The reinforcement that the player was given has been deployed.
void ConsumeAssistanceMonster();
/// That reinforcement; 0 for none.
int BeAidedMonsterId();

/// Every member's reinforcement request, by the requester's user id.
inline OrderedMap<int, Ref<AssistanceData>> allAssistanceDic;
/// Every member's open friendly match, by the poster's user id.
inline OrderedMap<int, Ref<data::GuildFriendMatchData>> allFriendMatchDic;
/// The cached guild chat has been read in this run.
inline bool LoadCacheData = false;

/// A guild mate has asked for a reinforcement.
void GetNewReinforcementDataFormNotification(const data::ReinforcementData& request, int userId);
/// A guild mate has given a monster to a request.
void UpdateAssistanceMsg(int giverId, int monsterId, int requesterId);
/// A guild mate has posted a friendly match.
void UpdateFriendMatchMsg(int userId, const data::GuildFriendMatchData& match);
/// That member's request; empty when he has none.
Ref<AssistanceData> GetOtherAssistanceMonsterList(int userId);
/// Offers the player's monsters to a guild mate's request, up to that level.
void ShowAssistancePanel(int userId, int monsterId, int level);

}  // namespace GuildModel
