// What the guild's requests, replies and screens share.
#pragma once

#include "data.pb.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"

namespace GuildModel {

/// Logs a refusal by the line given, a format of the code's number and name, such as
/// "请求查找公会服务器反馈错误 Code : {0} - {1}".
ServerCallback Logged(std::string line, const ServerCallback& reply);
/// That line, for a refusal that the reply tolerates.
void LogRefusal(const std::string& line, int code);
/// As `Logged`, but the codes of ordinary refusals show their tip, run `onRefused` and keep the connection.
ServerCallback WithCodeTips(std::string line, const ServerCallback& reply, Action onRefused = {});
/// Shows the tip of an ordinary refusal; false for any other code.
bool RequestCodeTip(int code);

template <class... Args>
void ShowTip(TextId text, const Args&... args) {
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text, args...));
}

inline void Run(const Action& action) {
  if (action) action();
}

/// Fetches the guild currency and the rejoin block.
void RequestPrivateData(Action action = {});
void SetApplyList(const data::GuildData& guild);
/// The player is in his guild no longer, by his own leave, a removal or a sign-in that finds him elsewhere: its record,
/// his office, its applicants and its open requests and matches go, so that none of them shows in a later guild.
void ForgetGuild();
/// Has the guild hall show the emblem, or none.
void RefreshGuildBuilding();

}  // namespace GuildModel
