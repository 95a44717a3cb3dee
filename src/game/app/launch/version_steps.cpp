// Steps 3 to 5: the version check, the update decision and the emergency announcement.

#include "base/json.h"
#include "framework/game_config.h"
#include "framework/player_profile.h"
#include "framework/routine_util.h"
#include "framework/timer_mgr.h"
#include "game/account/ads/adversting_model.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_steps.h"
#include "game/app/reconnection.h"
#include "game/app/server_settings.h"
#include "game/app/web_answers.h"
#include "net/net_mgr.h"
#include "platform/device.h"

namespace LaunchMgr {
namespace {

constexpr TextId kVersionCheckFailedText = 224000003;

// The start second itself counts: with a start time of 1000 this is false at 999 and true at 1000.
// An announcement still to come is left to the timer set in ResetEmergencyAnnouncement.
bool IsEmergency() {
  return VersionData().has_announcement() && VersionData().announcement().starttime() <= TimerMgr::TimestampSecond();
}

// Either passes control to step 6, starts a new reconnection, or stops the launch at the bulletin.
// Only a dev build can skip an announcement in force, through the toggle in its account config.
void ShowEmergencyAnnouncement() {
  BeginStep(LaunchProgress::ShowEmergencyAnnouncement, "5.启动游戏流程第五步：展示紧急公告");
  if (!IsEmergency()) {
    kLog.I("不存在紧急公告,进入下一步");
    return CheckResourceForUpdates();
  }
  if (GameConfig::IsPublish()) {
    if (IsSilent()) {
      kLog.I("当前包为release,并且有紧急公告，但处于自动重连中，重新重连");
      return GameMgr::OnGameClientAutoReconnect();
    }
    kLog.I("当前包为release,并且有紧急公告；展示紧急公告");
  } else if (PlayerProfile::LoadAccountConfig().accountmentToggle) {
    kLog.I(Format("当前包为dev,并且调试菜单中的“跳过版本控制”为：{0};故不展示紧急公告", true));
    return CheckResourceForUpdates();
  } else {
    kLog.I(Format("当前包为dev,并且调试菜单中的“跳过版本控制”为：{0};故展示紧急公告", false));
  }
  // Nothing continues from here until the player confirms, and that leads back to
  // VerifyLocalResources rather than on to step 6.
  state.launchUI->ShowEmengencyBulletin(VersionData().announcement().content());
}

void OnEmergencyStart() {
  if (GameMgr::GameNetMgr().IsConnected()) {
    // Set before the close, because the EmergencyStart policy ends in
    // OnGameClientManualDisconnent, which reads the flag: false makes it reconnect at once instead
    // of showing the disconnect panel.
    GameMgr::shouldShowDisconnectUI = false;
    return GameMgr::GameNetMgr().CloseConnect(DisconnectionType::EmergencyStart);
  }
  // With no connection to close, there is no disconnection to start the reconnection, so it is
  // started directly.
  kLog.I("紧急公告达到开启时间，重连");
  GameMgr::OnGameClientManualReconnect();
}

// Does not lead to the next step in either case: a silent attempt starts over, and the view's
// update button only opens the download address.
void DemandUpdate(const std::string& prompt) {
  if (IsSilent()) {
    kLog.I("有强制更新版本,处于自动重连中，重新自动重连");
    return GameMgr::OnGameClientAutoReconnect();
  }
  kLog.I("有强制更新版本,展示强制更新界面");
  state.launchUI->ShowForceUpdateView(prompt);
}

// A silent attempt carries on as if the player had declined, since this update is not required.
// Otherwise the launch waits for a button in the view.
void OfferUpdate(const std::string& prompt) {
  if (IsSilent()) {
    kLog.I("有非强制更新版本,但处于自动重连状态中，不展示版本控制界面");
    return ShowEmergencyAnnouncement();
  }
  kLog.I("有非强制更新版本,展示非强制更新界面");
  state.launchUI->ShowNonMandatoryUpdate(prompt);
}

// Runs after ChooseServers, because the review branch goes straight to the login preparation and
// needs the server addresses in place.
void ShowVersionController() {
  BeginStep(LaunchProgress::ShowVersionController, "4.启动游戏第四步：展示版本控制");
  const data::VersionData& version = VersionData().version();
  switch (version.updatetype()) {
    case data::UpdateTypeMandatory:
      return DemandUpdate(version.prompttext());
    case data::UpdateTypeReminder:
      return OfferUpdate(version.prompttext());
    case data::UpdateTypeNil:
      kLog.I("正常版本，进入下一步");
      return ShowEmergencyAnnouncement();
    default:
      kLog.I("该版本为审核版本,直接进入游戏(跳过紧急公告、热更环节、普通公告)");
      return LoginPreparation();
  }
}

// The three addresses are taken from one block of the answer, so a review build never mixes review
// servers with the ordinary ones.
void ChooseServers() {
  const data::UpdateType type = VersionData().version().updatetype();
  // A type this build does not know leaves the three addresses as they were; the web address is
  // then still the preset that has just answered.
  if (!data::UpdateType_IsValid(type)) return;
  const bool review = type == data::UpdateTypeReview;
  const data::ServerConnectData& servers =
      review ? VersionData().connect().reviewserver() : VersionData().connect().server();
  state.gameServerAddress = servers.gameaddress();
  state.webServerAddress = servers.webaddress();
  state.chatServerAddress = servers.chataddress();
  kLog.I((review ? "审核版本,使用审核专门服务器。游戏服：" : "非审核版本。游戏服：") + state.gameServerAddress +
         "；Web服：" + state.webServerAddress + "；聊天服：" + state.chatServerAddress);
}

/// None, with an error, for any kind of failure.
std::optional<network::GetVersionControlResponse> ReadAnswer(const HttpResponse& response) {
  if (!response.Ok()) {
    kLog.E("请求版本控制信息失败：错误：" + response.error + "--消息内容：" + response.body);
    return std::nullopt;
  }
  kLog.I("请求版本控制信息成功：" + response.body);
  const WebReply answer = WebReply::Parse(response.body);
  // Two failures end here: a reply code other than success, and data that ReadVersionControl
  // cannot read. In the second case the log line below shows the success code.
  auto version = answer.code == network::StatusSuccess ? ReadVersionControl(answer.data) : std::nullopt;
  if (!version) kLog.E(Format("请求版本控制信息异常：{0}", DescribeCode(answer.code)));
  return version;
}

// The answer is stored first because VersionData() serves the steps after it. A failure leaves the
// stored answer empty, which also makes ResetEmergencyAnnouncement ignore pushes until a later
// check succeeds.
void OnVersionAnswer(const HttpResponse& response) {
  state.versionData = ReadAnswer(response);
  if (!state.versionData) return Retry(kVersionCheckFailedText, RequestVersionControl);
  ChooseServers();
  AdverstingModel::LoadSwitch(VersionData().adswitch());
  // The clock is set from the server before the announcement timer is, as that timer's length is
  // the start time minus TimerMgr's current time.
  GameMgr::ResetTime(VersionData().servertime().timestamp(), VersionData().servertime().offset());
  ResetEmergencyAnnouncement();
  ShowVersionController();
}

// A release build has one fixed entry and never looks at the saved menu choice. A dev build uses
// the entry chosen in the debug menu.
std::string PresetWebAddress() {
  const auto& presets = ServerSettings::Web_Server_List;
  if (GameConfig::IsPublish()) {
    const std::string& address = presets[ServerSettings::kProductionWebServer].server;
    kLog.I("当前包为release：使用指定的版本控制地址：" + address);
    return address;
  }
  const std::string& address =
      presets[ServerSettings::PresetIndex(PlayerProfile::LoadAccountConfig().gameServer, presets.size())].server;
  kLog.I("当前包为dev：使用调试菜单中的版本控制地址：" + address);
  return address;
}

}  // namespace

void RequestVersionControl() {
  BeginStep(LaunchProgress::RequestVersionController, "3.启动游戏第三步：请求版本控制");
  // Written on each request, so a retry or a reconnection asks the preset address again and not
  // the web server that an earlier answer put here.
  state.webServerAddress = PresetWebAddress();
  const WebRequestUtil::Pairs query{{"version", QVNativeBridge::GetAppVersion()},
                                    {"package_name", ServerSettings::packageName},
                                    {"user_id", ToText(PlayerModel::AccountData().userId)}};
  RoutineUtil::DoRoutine(
      WebRequestUtil::WebRequest_Get(WebServerAddress() + Address_VersionControl, query, ForThisRun(OnVersionAnswer)));
}

// Without `push` this only sets the timer again for the stored announcement. With it, the stored
// one is replaced, and a push that carries no announcement withdraws it.
void ResetEmergencyAnnouncement(const network::EmergencyAnnouncementResponse* push) {
  if (!state.versionData) return;  // the version check that is under way will bring the same news
  if (push) {
    state.versionData->clear_announcement();
    if (push->has_announcement()) *state.versionData->mutable_announcement() = push->announcement();
  }
  // Closed before the return below; otherwise a withdrawn or postponed announcement would still
  // fire at its old time.
  TimerMgr::CloseIfOpen(state.emergencyAnnouncementTimer);
  if (!VersionData().has_announcement() || IsEmergency()) return;
  // With a start at 1600 and the time at 1000, the timer runs 600 seconds. The subtraction comes
  // before the conversion, because a float cannot hold every whole number above 16777216 and large
  // timestamps would lose seconds.
  const auto seconds = static_cast<float>(VersionData().announcement().starttime() - TimerMgr::TimestampSecond());
  state.emergencyAnnouncementTimer = TimerMgr::StartOneTimerWithSecond(seconds, OnEmergencyStart, true);
}

// These buttons pick up the launch where steps 4 and 5 stopped. Declining goes on to step 5,
// confirming the bulletin starts again from the local resources, and choosing the update leaves
// the launch where it is.
void ListenToVersionPanels() {
  LaunchUICtrl::Event_OnForceUpdateButtonClick.Add([] {
    kLog.I("玩家选择更新版本");
    Device::OpenUrl(VersionData().connect().updateaddress());
  });
  LaunchUICtrl::Event_OnNotUpdateButtonClick.Add([] {
    kLog.I("玩家选择不更新版本");
    ShowEmergencyAnnouncement();
  });
  LaunchUICtrl::Event_OnConfirmEmergencyAnnouncement.Add(VerifyLocalResources);
}

}  // namespace LaunchMgr
