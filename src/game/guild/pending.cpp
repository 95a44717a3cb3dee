#include "base/pending.h"
#include "game/guild/guild_model.h"

PENDING bool GuildModel::HaveGuild() { return {}; }
PENDING int GuildModel::GuildIcon() { return {}; }

PENDING void GuildModel::PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse& push) {}
PENDING Ref<AssistanceData> GuildModel::GetSelfAssistanceData() { return {}; }

PENDING bool GuildModel::IsLeader() { return {}; }
PENDING bool GuildModel::IsViceLeader() { return {}; }

PENDING int GuildModel::GuildGold() { return 0; }
PENDING void GuildModel::SetGuildGold(int) {}
