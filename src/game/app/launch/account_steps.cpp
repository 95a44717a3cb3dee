// Steps 10 to 14: the announcements, the tables, and a new player's choice of account.

#include "framework/routine_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/third_party_mgr.h"
#include "game/app/launch/launch_steps.h"
#include "game/app/web_answers.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "schema/member_name.h"
#include "tables/rows/player.h"
#include "tables/table_data_mgr.h"

namespace LaunchMgr {
namespace {

constexpr int kAccountChosenEvent = 2910;

// An id of 0 marks a new player, who has no account on the server yet.
int UserId() { return PlayerModel::AccountData().userId; }

// A guest connects with the account data as it stands. With a platform, the connection waits for
// its answer, and a failure shows only a tip, so the player can choose again.
void OnLoginButtonClick(data::PlatformType platform) {
  GameAnalysisMgr::GameAnalysisMethod(kAccountChosenEvent, static_cast<int>(platform));
  if (platform == data::PlatformTypeNil) {
    kLog.I("玩家选择游客登陆");
    return ConnectGameServer();
  }
  kLog.I(Format("玩家选择第三方平台登陆:{0}", Schema::MemberName(platform)));
  ThirdPartyMgr::LoginIntent(
      platform,
      [](const ThirdPartyInfo& info) {
        // Must come before the connection, so that the login finds the platform's account.
        PlayerModel::UpdateAccountData(info);
        ConnectGameServer();
      },
      [](const std::string& message) { AnimMgr::ShowThirdLevelTip("登录失败:" + message); });
}

// Only a returning player with something to read gets the panel. That path returns here, and the
// closing of the panel goes on to `LoginPreparation`; the other two go there at once.
void ShowNoramlAnnouncement() {
  BeginStep(LaunchProgress::ShowNormalAnnouncement, "11.启动游戏第十一步：展示普通公告");
  if (IsSilent()) {
    kLog.I("自动重连期间不展示普通公告");
  } else if (UserId() != 0 && AnnouncementData().list_size() > 0) {
    kLog.I("老玩家并且存在公告，打开公告界面");
    return state.launchUI->ShowNormalAnnouncement();
  } else {
    kLog.I("新玩家或者公告数量为不0展示公告界面");
  }
  LoginPreparation();
}

void OnAnnouncementAnswer(const HttpResponse& response) {
  if (!response.Ok()) {
    kLog.E("请求普通公告失败：错误：" + response.error + "--消息内容：" + response.body);
    // A failed request does not hold up the launch: the announcements are skipped.
    return LoginPreparation();
  }
  kLog.I("请求普通公告成功：" + response.body);
  state.announcementData = ReadAnnouncements(WebReply::Parse(response.body).data);
  ShowNoramlAnnouncement();
}

}  // namespace

void ShowRegisterAccount() {
  BeginStep(LaunchProgress::RegisterAccount, "14.启动游戏第十四步：展示注册界面");
  state.launchUI->ShowRegisterAccount();
}

void RequestNormalAnnouncement() {
  BeginStep(LaunchProgress::RequestNormalAnnouncement, "10.启动游戏第十步：请求普通公告");
  const WebRequestUtil::Pairs query{{"package_id", ToText(VersionData().id())}, {"user_id", ToText(UserId())}};
  // A new player has stored no language with the server yet: the announcements come in the one that he reads.
  const L10Mgr::Language& reading =
      L10Mgr::CurrentLanguage() ? L10Mgr::CurrentLanguage() : L10Mgr::GetDeviceLanguageData();
  WebRequestUtil::Pairs headers;
  // Without a known language the header is left out, and the choice is the server's.
  if (reading && !reading->gamerLevel.empty()) headers.emplace_back("Accept-Language", reading->gamerLevel.front());
  RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_Get(WebServerAddress() + Address_Announcement, query, headers,
                                                        ForThisRun(OnAnnouncementAnswer)));
}

// Reached directly, after a failed request, or from the closed announcement panel, hence the
// hiding of panels first. The tables are loaded before any connection is started, for new and
// returning players alike.
void LoginPreparation() {
  BeginStep(LaunchProgress::LoginPreparation, "12.启动游戏第十二步：准备登录");
  HidePanels();
  TableDataMgr::LoadAllTableData();
  TableDataMgr::Initialize();
  if (UserId() != 0) {
    kLog.I(Format("老玩家{0},直接登录", UserId()));
    return ConnectGameServer();
  }
  kLog.I(Format("新玩家{0},展示注册界面", UserId()));
  // The sequence pauses here until the login button's event carries it on to the connection.
  ShowRegisterAccount();
}

// To be called once: the handlers are added and never removed here, and a second set would run
// each step twice.
void ListenToAccountPanels() {
  LaunchUICtrl::Event_OnCloseNormalAnnouncementButtonClick.Add([] {
    kLog.I("关闭普通公告界面，下一步");
    LoginPreparation();
  });
  LaunchUICtrl::Event_OnLoginButtonClick.Add(OnLoginButtonClick);
}

}  // namespace LaunchMgr
