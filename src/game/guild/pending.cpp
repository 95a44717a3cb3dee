#include "base/pending.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_ui_ctrl.h"

PENDING bool GuildModel::HaveGuild() { return {}; }
PENDING int GuildModel::GuildIcon() { return {}; }

PENDING void GuildModel::PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse& push) {}
PENDING Ref<AssistanceData> GuildModel::GetSelfAssistanceData() { return {}; }

PENDING bool GuildModel::IsLeader() { return {}; }
PENDING bool GuildModel::IsViceLeader() { return {}; }

PENDING int GuildModel::GuildGold() { return 0; }
PENDING void GuildModel::SetGuildGold(int) {}
PENDING float GuildModel::AssistanceCooldown() { return {}; }
PENDING std::int64_t GuildModel::GuildNextRecruitTime() { return {}; }
PENDING void GuildModel::RequestOtherPlayerAssistance(const std::string& text, int diamonds) {}

PENDING void GuildUICtrl::OnShow(GuildUIEnum tab) {}

PENDING bool GuildModel::GuildUnlock() { return false; }
PENDING void GuildModel::ReqeustGetGuildData(Action) {}
PENDING void GuildModel::RequestGuildRecruit() {}
