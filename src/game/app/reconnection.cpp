/*
 * Decides how the game recovers when the server connection ends. A disconnection reaches
 * GameClientDisconnectedHandler, and ApplyPolicy turns its type into an automatic reconnection, a
 * manual one or a logout. An automatic one freezes the game and keeps the models' data; a manual
 * one makes them drop it. These paths, like a data repair, set a launch type and go through the
 * launch again from LaunchMgr::VerifyLocalResources. An automatic attempt that meets an obstacle,
 * runs out of time or exceeds the allowed count becomes a manual one.
 */
#include "game/app/reconnection.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_pause.h"
#include "framework/player_profile.h"
#include "framework/routine_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/restart_game_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/account/third_party_avatar_mgr.h"
#include "game/account/third_party_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/chat_connection.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/lifecycle.h"
#include "game/app/model_mgr.h"
#include "game/battle/battle_system.h"
#include "game/common/dialogs/manual_disconnect_ui_ctrl.h"
#include "game/map/manager/map_mgr.h"
#include "net/net_mgr.h"
#include "resources/res_update_mgr.h"
#include "storage/kd_sqlite_mgr.h"
#include "ui/dialogs/auto_disconnect_ui_ctrl.h"
#include "ui/ui_mgr.h"

namespace GameMgr {
namespace {

// At 60 frames a second, this is a check about every half second.
constexpr int kFramesPerNetworkCheck = 32;

// Attempts since the last reset; a completed reconnection and giving up both set it back to zero.
int gameServerAutoReconnectCount = 0;
// Seconds spent in the current attempt, in unscaled time.
float gameServerAutoReconnectTimer = 0;

// Passing true gives up unsaved local changes: the manual path then skips SaveAllData. A type not
// listed here starts no recovery.
void ApplyPolicy(DisconnectionType type) {
  using enum DisconnectionType;
  switch (type) {
    case NetworkConnectionChanged:
    case Test_NextStepAutoDisconnected:
    case Test_AutoDisconnect:
    case CutBackStageTimeout:
      return OnGameClientAutoReconnect();
    case Test_MaulDisconnectRollback:
    case ServerReplyError:
      return OnGameClientManualDisconnent(true);
    case EmergencyStart:
    case NetworkConnectionChanged_Expection:
    case ChatServerTimeout:
    case Test_NextStepManualDisconnected:
    case Test_MaulDisconnectNoRollback:
    case HeartbeatStopped:
    case AutoReconnectTimeout:
    case SocketException:
      return OnGameClientManualDisconnent(false);
    case Logout:
      return LogoutAccount();
    default:
      return;
  }
}

void GameClientDisconnectedHandler(DisconnectionType type, const std::string& reason, int code) {
  Debug::Log(Format("触发客户端断线：错误码：{0}--错误原因：{1}", code, reason));
  GameAnalysisMgr::GameAnalysisMethod(kClientFaultEvent, Format("网络异常:{0}", code));
  CloseChatClient();
  // While the launch is connecting, it handles the failure itself; applying the policy as well
  // would start a second recovery beside it.
  if (LaunchMgr::CurrentProgress() == LaunchProgress::ConnectingGameServer) return LaunchMgr::ConnectGameServerFailed();
  ApplyPolicy(type);
}

void CloseBothSilently() {
  GameNetMgr().CloseSocketSliently();
  CloseChatClient();
}

// Discards timers and tweens for good, unlike StartAutoAttempt, which pauses them so that play can
// go on.
void StopTimersAndAnimations() {
  TimerMgr::Close();
  Tweens::KillAll();
  AnimMgr::Clear();
}

bool IsFightingAnotherPlayer() {
  if (GetGameState() != GameState::FightingScene) return false;
  const BattleType type = BattleSystem::CurrentType();
  return type == BattleType::Match || type == BattleType::Revenge || type == BattleType::Fencing;
}

/// Why the game cannot go on without fresh game data; empty when it can.
std::string_view ObstacleToAutoReconnect() {
  if (GameNetMgr().HaveNoReplaiedMessage()) return "自动重连时发现存在尚未回复的实时交互消息，切换为断线重连";
  if (IsFightingAnotherPlayer()) return "发现此时正在战斗过程中，需要让玩家直接手动重连";
  if (GameNetMgr().HasDroppedChange()) return "断线期间存在未能发送的数据，切换为断线重连";
  return {};
}

// Freezes the game in place so that OnGameClientAutoReconnectCompleted can resume it. The data is
// saved first, in case the attempt fails and the models lose it.
void StartAutoAttempt() {
  SetLaunchType(LaunchTypeEnum::AutoReconnection);
  SaveAllData();
  // Each attempt gets the whole time limit; only the count carries over to the next.
  gameServerAutoReconnectTimer = 0;
  ++gameServerAutoReconnectCount;
  GameNetMgr().ClearAllMessage(false);
  Time::SetScale(0);
  TimerMgr::Pause();
  Tweens::PauseAll();
  UIMgr::ShowUI<AutoDisconnectUICtrl>();
  LaunchMgr::VerifyLocalResources();
}

// The flag works once: OnGameClientManualDisconnent sets it back to true as it reads it.
void ReconnectWithoutAsking() {
  shouldShowDisconnectUI = false;
  OnGameClientManualDisconnent(false);
}

void LimitAutoAttempt() {
  if (LaunchType() != LaunchTypeEnum::AutoReconnection) return;
  // Scaled time would stand still here, because the attempt sets the time scale to 0 and the limit
  // would never be reached.
  gameServerAutoReconnectTimer += Time::UnscaledDelta();
  if (gameServerAutoReconnectTimer < AutoReconnectTime) return;
  GameNetMgr().CloseConnect(DisconnectionType::AutoReconnectTimeout);
  Debug::Log("自动重连超时，切换为手动重连");
  ReconnectWithoutAsking();
}

void WatchReachability() {
  if (!GameNetMgr().IsConnected() || Time::FrameCount() % kFramesPerNetworkCheck != 0) return;
  const NetworkReachability reachability = Device::Facts().reachability;
  // Stores the new value while comparing the old one, so a change from Wi-Fi to mobile data closes
  // the connection once and not at each later check.
  if (std::exchange(previousNetworkReachability, reachability) == reachability) return;
  // In play or in a silent attempt, the type chosen leads to an automatic reconnection. During any
  // other launch it leads to a manual one.
  const bool playing = LaunchType() == LaunchTypeEnum::None || LaunchType() == LaunchTypeEnum::AutoReconnection;
  GameNetMgr().CloseConnect(playing ? DisconnectionType::NetworkConnectionChanged
                                    : DisconnectionType::NetworkConnectionChanged_Expection);
}

}  // namespace

void InitializeGameClient() {
  GameNetMgr().Init(NetMgr::Name_GameNetMgr, cmd::HeartRequest);
  GameNetMgr().Event_OnDisconnected.Add(GameClientDisconnectedHandler);
}

// Meant to be called once per frame, since each call adds one frame's time to the attempt.
void UpdateGameClient() {
  LimitAutoAttempt();
  WatchReachability();
}

void OnGameClientAutoReconnect() {
  Debug::Log("客户端开始自动重连");
  // Checked before the count, so an obstacle goes to the manual path even on the first attempt.
  if (const std::string_view obstacle = ObstacleToAutoReconnect(); !obstacle.empty()) {
    Debug::Log(obstacle);
    return OnGameClientManualDisconnent(false);
  }
  // If AutoReconnectCount were 3, the counts 0, 1 and 2 would each start an attempt, and the
  // fourth call would reset the count and turn to the manual path.
  if (gameServerAutoReconnectCount < AutoReconnectCount) return StartAutoAttempt();
  ResetAutoReconnectCount();
  gameServerAutoReconnectTimer = 0;
  ReconnectWithoutAsking();
}

void OnGameClientAutoReconnectCompleted() {
  // Changes may also be dropped during the attempt, after the first check. Going on would leave
  // the game ahead of the server, so both connections are closed and fresh data is loaded.
  if (GameNetMgr().HasDroppedChange()) {
    CloseBothSilently();
    return ReconnectWithoutAsking();
  }
  Debug::Log("客户端自动重连完成");
  SetLaunchType(LaunchTypeEnum::None);
  UIMgr::HideUI<AutoDisconnectUICtrl>();
  // From here the freeze made by StartAutoAttempt is undone: time scale, timers, then tweens. The
  // models hear of it only once the game runs again.
  Time::SetScale(1);
  TimerMgr::Continue();
  Tweens::ResumeAll();
  ModelMgr::OnAutoReconnection();
  ResetAutoReconnectCount();
}

void ResetAutoReconnectCount() { gameServerAutoReconnectCount = 0; }

void OnGameClientManualDisconnent(bool rollback) {
  Debug::Log(Format("触发手动断线：数据是否回滚{0}", rollback));
  // With the restart dialog open, the game is to be restarted anyway, so no second recovery
  // begins.
  if (UIMgr::IsOpen<RestartGameUICtrl>()) return;
  GameNetMgr().ClearAllMessage(rollback);
  // Has to come before OnManualDisconnected, where models clear their data; saving after it would
  // write empty caches. A rollback skips the save, so the caches keep what was last written.
  if (!rollback) SaveAllData();
  ModelMgr::OnManualDisconnected();
  // Time stands still behind the panel until OnGameClientManualReconnect sets the scale back to 1.
  Time::SetScale(0);
  StopTimersAndAnimations();
  RoutineUtil::DoStopAllRoutine();
  MapMgr::AutoSaveAndStatusMachineOff();
  SetLaunchType(LaunchTypeEnum::ManualReconnection);
  if (std::exchange(shouldShowDisconnectUI, true)) {
    UIMgr::ShowUI<ManualDisconnectUICtrl>()->RefreshUI();
  } else {
    OnGameClientManualReconnect();
  }
}

void OnGameClientManualReconnect() {
  Debug::Log("客户端开始手动重连");
  UIMgr::HideAllUI();
  Time::SetScale(1);
  SetGameState(GameState::Login);
  LaunchMgr::VerifyLocalResources();
}

// The launch type and the login state are set before the models' logout hooks run, so a hook that
// asks for them sees the logout. OnLogout is raised at the very end, after the launch has been
// started again and the databases closed.
void LogoutAccount() {
  for (const data::PlatformType platform : SettingModel::BondHashSet()) ThirdPartyMgr::Logout(platform);
  PlayerProfile::DeleteAccountData();
  GameNetMgr().ClearAllMessage(false);  // or the next account would send them as its own
  StopTimersAndAnimations();
  SetLaunchType(LaunchTypeEnum::Logout);
  SetGameState(GameState::Login);
  ModelMgr::OnLogout();
  LaunchMgr::VerifyLocalResources();
  KDSqliteMgr::CloseAllDB();
  OnLogout.Raise();
}

void ClearAllLocalCache() {
  // Stops SaveAllData from writing back what is being deleted; RepairData allows it again.
  CanSaveData = false;
  PlayerProfile::DeleteAccountAssociation();
  ThirdPartyAvatarMgr::ClearCachedAvatar();
  KDSqliteMgr::CanSaveDB = false;  // first, or a worker's write would make a new file
  KDSqliteMgr::DeleteAllDB();
  GameNetMgr().ClearAllMessage(true);
  // Needs the user's id, so it runs before RepairData tells the models to drop their data.
  GameNetMgr().DeleteCacheFiles(PlayerModel::AccountData().userId);
  ResUpdateMgr::ClearLocalAssetbundle();
  MapMgr::AutoSaveAndStatusMachineOff();
  CloseBothSilently();
  RepairData();
}

void RepairData() {
  ModelMgr::OnManualDisconnected();
  StopTimersAndAnimations();
  MapMgr::AutoSaveAndStatusMachineOff();
  // Saving is allowed again only after the models have dropped their data and the timers have
  // stopped, so the old state cannot return to the disk.
  CanSaveData = true;
  KDSqliteMgr::CanSaveDB = true;
  Time::SetScale(1);
  SetGameState(GameState::Login);
  SetLaunchType(LaunchTypeEnum::RepairData);
  LaunchMgr::VerifyLocalResources();
}

}  // namespace GameMgr
