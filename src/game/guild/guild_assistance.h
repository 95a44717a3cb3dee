// The guild's reinforcements and friendly matches.
#pragma once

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

}  // namespace GuildModel
