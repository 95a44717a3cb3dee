// The player's guild.
#pragma once

#include "base/handle.h"
#include "base/ref.h"
#include "data.pb.h"
#include "network.pb.h"

/// A member's reinforcement.
struct AssistanceData {
  data::ReinforcementData reinforcementData;
  int monsterId = 0;  ///< 0 while none has been given.
};

namespace GuildModel {

bool HaveGuild();
/// The number of the guild's emblem.
int GuildIcon();
void PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse& push);
Ref<AssistanceData> GetSelfAssistanceData();

bool GuildUnlock();
/// Calls back once the data has arrived.
void ReqeustGetGuildData(Action action = {});
void RequestGuildRecruit();
bool IsLeader();
bool IsViceLeader();

int GuildGold();
void SetGuildGold(int gold);
/// Seconds until the player may ask for a reinforcement again.
float AssistanceCooldown();
std::int64_t GuildNextRecruitTime();
void RequestOtherPlayerAssistance(const std::string& text, int diamonds);

}  // namespace GuildModel
