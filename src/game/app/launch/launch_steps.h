// What the source files of the launch sequence share.
#pragma once

#include "base/debug.h"
#include "framework/web_request_util.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/launch/launch_ui_ctrl.h"

namespace LaunchMgr {

inline constexpr Debug::Logger kLog{"LaunchMgr"};

struct State {
  LaunchProgress progress = LaunchProgress::LoadMainScence;
  int run = 0;  ///< Counts the runs.
  Handle<LaunchUICtrl> launchUI;
  std::string webServerAddress;
  std::string gameServerAddress;
  std::string chatServerAddress;
  std::optional<network::GetVersionControlResponse> versionData;
  network::GetAnnouncementResponse announcementData;
  network::TokenLoginResponse tokenLoginResponse;
  int emergencyAnnouncementTimer = 0;
};
extern State state;

void BeginStep(LaunchProgress step, std::string_view logLine);
/// An automatic reconnection asks the player nothing.
bool IsSilent();
void HidePanels();

/// Drops the answer if another run has begun meanwhile.
WebRequestUtil::Callback ForThisRun(WebRequestUtil::Callback callback);
/// A reply code's name and description.
std::string DescribeCode(int code);

inline constexpr TextId kDialogTitleText = 224000001;
/// Offers to run `step` again.
void ShowRetryDialog(TextId description, Action step);
/// The same, but a silent launch makes its next attempt instead.
void Retry(TextId description, Action step);

// Each file's first step, and the events that it listens to.

void RequestVersionControl();
void ListenToVersionPanels();
void CheckResourceForUpdates();
void ListenToResourceUpdate();
void RequestNormalAnnouncement();
void LoginPreparation();
/// A new player's choice of account.
void ShowRegisterAccount();
void ListenToAccountPanels();
void ListenToGameConnection();

}  // namespace LaunchMgr
