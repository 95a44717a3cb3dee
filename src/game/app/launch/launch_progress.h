// The steps of the launch sequence, by the numbers that its log lines give them.
#pragma once

#include <string_view>

enum class LaunchProgress {
  LoadMainScence = 1,
  VerifyLocalResources,
  RequestVersionController,
  ShowVersionController,
  ShowEmergencyAnnouncement,
  CheckResourceForUpdates,
  DownloadResource,
  UpateResourceFinished,
  CheckDataVersion,
  RequestNormalAnnouncement,
  ShowNormalAnnouncement,
  LoginPreparation,
  TryingLoginSilently,  ///< Never entered.
  RegisterAccount,
  ConnectingGameServer,
  RequestingToken,
  RequestingLogin,
  CheckTheDevice,
  RequestFlow,
  SendCacheMessage,
  RequestingGameData,
  LaunchCompleted,
};
std::string_view ToString(LaunchProgress progress);
