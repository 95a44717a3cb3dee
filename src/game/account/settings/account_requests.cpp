/*
 * Sends web requests in the name of the signed-in account and handles the answer to a platform
 * binding. Post adds the token and checks, when the answer comes, that the same user is still
 * signed in. RequestBind sends its form through Post, and OnBindAnswer then updates the local
 * models and tells the player the outcome.
 */
#include "game/account/settings/account_requests.h"

#include "base/debug.h"
#include "framework/routine_util.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/web_answers.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"

namespace AccountRequests {
namespace {

constexpr TextId kBindRefusedText = 224000042;
constexpr TextId kBoundElsewhereText = 224000043;
constexpr TextId kRequestFailedText = 224000046;
constexpr TextId kBoundText = 224000048;

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

// Checks the HTTP result first and the code in the body second. Local data changes only on
// success, and onBound runs when both models already know the platform.
void OnBindAnswer(const HttpResponse& response, const ThirdPartyInfo& info, const Action& onBound) {
  if (!response.Ok()) {
    Debug::LogError("收到绑定第三方平台错误：" + response.error + "--返回内容：" + response.body);
    return ShowTip(kRequestFailedText);
  }
  Debug::Log("收到绑定第三方平台消息：" + response.body);
  switch (WebReply::Parse(response.body).code) {
    case network::StatusSuccess:
      PlayerModel::BindThirdpartyInfo(info);
      SettingModel::BindThirdParty(info.platform);
      if (onBound) onBound();
      return ShowTip(kBoundText);
    case network::StatusFailed:
      return ShowTip(kBindRefusedText);
    case network::StatusDuplicateBind:
    case network::StatusPlatformDuplicateBind:
      return ShowTip(kBoundElsewhereText);
    // Any other code is left without a tip.
    default:
      return;
  }
}

}  // namespace

void Post(const std::string& path, const Json& body, WebRequestUtil::Callback callback) {
  const PlayerAccountData& account = PlayerModel::AccountData();
  // The user id is copied now, because AccountData may name someone else later: an answer for user
  // 7 is dropped once user 8 has signed in. The callback then never runs, so a caller must not
  // depend on it for cleanup.
  const auto ifSameAccount = [userId = account.userId, callback = std::move(callback)](const HttpResponse& response) {
    if (PlayerModel::AccountData().userId == userId) callback(response);
  };
  RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_POST(LaunchMgr::WebServerAddress() + path, body.Dump(),
                                                         {{"Authorization", "Bearer " + account.token}},
                                                         ifSameAccount));
}

// `info` is changed before it is captured, so the form and the local record get the same nickname.
void RequestBind(ThirdPartyInfo info, Action onBound) {
  // A platform that names nobody leaves the player the name of the game, not one drawn at random.
  if (info.nameDrawn) info.nickName = PlayerModel::AccountData().nickName;
  const Json form = Json::Object{{"platform_type", static_cast<int>(info.platform)},
                                 {"platform_identity", info.platformId},
                                 {"url", info.avatarUrl},
                                 {"nickname", info.nickName},
                                 {"user_id", PlayerModel::AccountData().userId}};
  Post(LaunchMgr::Address_BindThirdParty, form,
       [info, onBound = std::move(onBound)](const HttpResponse& response) { OnBindAnswer(response, info, onBound); });
}

}  // namespace AccountRequests
