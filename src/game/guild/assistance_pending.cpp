/*
 * Gives the reinforcement methods of GuildModel, and two for friendly matches, bodies that change
 * no state and send nothing. Those with a result answer with an empty Ref or zero.
 */
#include "base/pending.h"
#include "game/guild/guild_assistance.h"

PENDING void GuildModel::InitAssistanceAndFriendMatchData(const data::GuildData&) {}
PENDING void GuildModel::SetBeAidedMonsterId(int) {}
PENDING Ref<AssistanceData> GuildModel::GetSelfAssistanceData() { return {}; }
PENDING float GuildModel::AssistanceCooldown() { return {}; }
PENDING void GuildModel::RequestOtherPlayerAssistance(const std::string&, int) {}
PENDING void GuildModel::ConsumeAssistanceMonster() {}
PENDING int GuildModel::BeAidedMonsterId() { return 0; }
PENDING void GuildModel::GetNewReinforcementDataFormNotification(const data::ReinforcementData&, int) {}
PENDING void GuildModel::UpdateAssistanceMsg(int, int, int) {}
PENDING void GuildModel::UpdateFriendMatchMsg(int, const data::GuildFriendMatchData&) {}
// An empty Ref, not a record with zeroed fields, whichever id is passed.
PENDING Ref<AssistanceData> GuildModel::GetOtherAssistanceMonsterList(int) { return {}; }
PENDING void GuildModel::ShowAssistancePanel(int, int, int) {}
