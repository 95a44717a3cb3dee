/*
 * Opens each run of the launch and holds the state, the dialogs and the answer filter that the
 * later steps use. Initialize subscribes the listeners and loads the main scene;
 * VerifyLocalResources begins a run, blanks the answers of the run before and hands over to
 * RequestVersionControl. The steps share one state object, whose progress BeginStep sets before it
 * raises the event. Failures go to Retry, which asks the player or, in a silent launch, leaves the
 * next attempt to GameMgr.
 */
#include "game/app/launch/launch_mgr.h"

#include <regex>

#include "base/strings.h"
#include "engine/scene/scene.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_steps.h"
#include "game/app/reconnection.h"
#include "game/app/scene_mgr.h"
#include "l10n/l10_mgr.h"
#include "net/codec/response_code_util.h"
#include "resources/res_mgr.h"
#include "resources/res_update_mgr.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/ui_mgr.h"

std::string_view ToString(LaunchProgress progress) {
  static constexpr std::array kNames{"LoadMainScence",
                                     "VerifyLocalResources",
                                     "RequestVersionController",
                                     "ShowVersionController",
                                     "ShowEmergencyAnnouncement",
                                     "CheckResourceForUpdates",
                                     "DownloadResource",
                                     "UpateResourceFinished",
                                     "CheckDataVersion",
                                     "RequestNormalAnnouncement",
                                     "ShowNormalAnnouncement",
                                     "LoginPreparation",
                                     "TryingLoginSilently",
                                     "RegisterAccount",
                                     "ConnectingGameServer",
                                     "RequestingToken",
                                     "RequestingLogin",
                                     "CheckTheDevice",
                                     "RequestFlow",
                                     "SendCacheMessage",
                                     "RequestingGameData",
                                     "LaunchCompleted"};
  // The names stand in the order of the enum, which starts at 1: LaunchCompleted is 22 and reads
  // entry 21. A value outside 1 to 22 makes at() throw.
  return kNames.at(static_cast<size_t>(progress) - 1);
}

namespace LaunchMgr {

Event<LaunchProgress> Event_OnLaunchProgressChanged;
// Outlives the runs: VerifyLocalResources blanks the version and announcement answers, but the
// server addresses and the login answer stay until they are overwritten.
State state;

namespace {

constexpr TextId kRetryText = 224000002;

void ShowLaunchScreen() {
  state.launchUI = UIMgr::ShowUI<LaunchUICtrl>();
  HidePanels();
}

}  // namespace

LaunchProgress CurrentProgress() { return state.progress; }
const std::string& WebServerAddress() { return state.webServerAddress; }
const std::string& GameServerAddress() { return state.gameServerAddress; }
const std::string& ChatServerAddress() { return state.chatServerAddress; }
const network::GetAnnouncementResponse& AnnouncementData() { return state.announcementData; }
int EmergencyAnnouncementTimer() { return state.emergencyAnnouncementTimer; }

const network::GetVersionControlResponse& VersionData() {
  // The default instance lets callers reach into nested messages without first asking whether the
  // answer has come.
  return state.versionData ? *state.versionData : network::GetVersionControlResponse::default_instance();
}

HostAndPort ParseURL(const std::string& url) {
  constexpr size_t kLongestAddress = 512;  // the matcher recurses once per character
  static const std::regex kHostAndPort(R"((.+):(\d+))");
  // The length is tested first, so a longer text never reaches the matcher. The first group is
  // greedy and runs to the last colon that digits follow: "a:1:22" gives the host "a:1" and the
  // port 22.
  if (std::smatch match; url.size() <= kLongestAddress && std::regex_search(url, match, kHostAndPort)) {
    if (const auto port = Strings::Parse<int>(match.str(2))) return {match.str(1), *port};
  }
  kLog.E("从地址中解析出主机与端口失败：" + url);
  return {};
}

void BeginStep(LaunchProgress step, std::string_view logLine) {
  kLog.I(logLine);
  // Set before the event, so that a listener that calls CurrentProgress() sees the new step.
  state.progress = step;
  Event_OnLaunchProgressChanged.Raise(step);
}

bool IsSilent() { return GameMgr::LaunchType() == LaunchTypeEnum::AutoReconnection; }

void HidePanels() { state.launchUI->ShowBackground(); }

WebRequestUtil::Callback ForThisRun(WebRequestUtil::Callback callback) {
  // The run number is copied when the request is made, so wrap the callback then and not earlier.
  // A request made in run 3 is dropped once VerifyLocalResources has made it 4: the callback does
  // not run, not even for an error.
  return [run = state.run, callback = std::move(callback)](const HttpResponse& response) {
    if (run == state.run) callback(response);
  };
}

std::string DescribeCode(int code) {
  const auto [name, description] = ResponseCodeUtil::Describe(code);
  return name + " " + description;
}

void ShowRetryDialog(TextId description, Action step) {
  UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()->RefreshUI(
      L10Mgr::GetText(kDialogTitleText), L10Mgr::GetText(description), L10Mgr::GetText(kRetryText), std::move(step));
}

void Retry(TextId description, Action step) {
  // In a silent launch `step` is discarded, since the next attempt does not resume at the failed
  // step.
  if (IsSilent()) return GameMgr::OnGameClientAutoReconnect();
  ShowRetryDialog(description, std::move(step));
}

void Initialize() {
  kLog.I("1.启动游戏第一步：本地初始化");
  ListenToGameConnection();
  ListenToResourceUpdate();
  ListenToVersionPanels();
  ListenToAccountPanels();
  ResMgr::Initialize();
  L10Mgr::Initialize();
  SettingModel::InitializeSettingData();
  ShowLaunchScreen();

  kLog.I("1.启动游戏流程第一步：加载main场景");
  UIMgr::HideUI<LaunchUICtrl>();
  UIMgr::DestoryUI<LaunchUICtrl>();
  Scene::Load(kMainScene);
}

void VerifyLocalResources() {
  // Counted up before anything else, so that answers still under way for the old run can no longer
  // touch the state cleared below.
  ++state.run;
  BeginStep(LaunchProgress::VerifyLocalResources, "2.启动游戏流程第二步：校验本地资源");
  state.announcementData.Clear();
  state.versionData.reset();
  PlayerModel::InitializeAccountData();
  SettingModel::InitializeSettingData();

  // What was downloaded for an earlier version of the app would hide the newer built-in assets.
  if (const std::string version = QVNativeBridge::GetAppVersion(); GameMgr::CurrentVersion() != version) {
    // The old files go before the new version is set, because the difference between the two
    // versions is what calls for the clearing.
    ResUpdateMgr::ClearLocalAssetbundle();
    GameMgr::ResetVersion(version);
  }
  if (!IsSilent()) ShowLaunchScreen();
  RequestVersionControl();
}

}  // namespace LaunchMgr
