/*
 * Gives bodies marked PENDING to functions of the guild model and of two windows. The requests do
 * nothing and leave their callbacks uncalled; the queries answer false, 0 or an empty reference,
 * so a caller sees a player without office or guild currency.
 */
#include "base/pending.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_ui_ctrl.h"

PENDING void GuildModel::PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse&) {}
PENDING bool GuildModel::IsLeader() { return {}; }
PENDING bool GuildModel::IsViceLeader() { return {}; }
PENDING Ref<GuildMemberData> GuildModel::GetPlayerData(int) { return {}; }
PENDING int GuildModel::GuildGold() { return 0; }
PENDING void GuildModel::SetGuildGold(int) {}
PENDING std::int64_t GuildModel::GuildNextRecruitTime() { return {}; }
PENDING void GuildUICtrl::OnShow(GuildUIEnum) {}
PENDING void JoinGuildSuccessUICtrl::OnShow(const std::string&) {}
PENDING bool GuildModel::GuildUnlock() { return false; }
PENDING void GuildModel::ReqeustGetGuildData(Action) {}
PENDING void GuildModel::RequestJoinGuild(const std::string&, std::function<void(bool)>) {}
PENDING void GuildModel::RequestGuildRecruit(Action) {}
