/*
 * Starts the application in two stages. StartGame reads the settings, initialises the framework
 * and loads the loading scene, whose SceneMgr then calls StartTheLoadingScene to connect and start
 * the services. Once the main scene is up, StartTheMainScene readies the models and begins the
 * launch sequence. Alongside runs the path for exceptions: a log sink passes them from the thread
 * that logged them to the main thread, which reports and perhaps shows them.
 */
#include "game/app/start_game.h"

#include "base/debug.h"
#include "engine/scene/scene.h"
#include "framework/framework.h"
#include "framework/game_config.h"
#include "framework/log_files.h"
#include "framework/player_profile.h"
#include "framework/screen_adaptation_util.h"
#include "framework/thread_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/third_party_mgr.h"
#include "game/app/chat_connection.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/model_mgr.h"
#include "game/app/reconnection.h"
#include "game/app/scene_mgr.h"
#include "game/app/server_settings.h"
#include "game/common/com_util/supplies.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kSandboxLogFiles = 1000;
constexpr int kReleaseLogFiles = 25;

// Runs on the main thread, since it touches the UI. A published build sends only the analytics
// event; other builds also show the text. The handler belongs to the whole function, so a failure
// in the analytics call is caught as well.
void ReportException(const std::string& text) try {
  GameAnalysisMgr::GameAnalysisMethod(GameMgr::kClientFaultEvent, "客户端异常");
  if (GameConfig::IsPublish()) return;
  Handle<ExceptionDialogUICtrl> dialog = UIMgr::GetUI<ExceptionDialogUICtrl>();
  // An open dialog is reused, so a burst of exceptions refreshes one dialog with the latest text.
  if (!dialog) dialog = UIMgr::ShowUI<ExceptionDialogUICtrl>();
  dialog->RefreshUI("数据异常", text, {});
} catch (const std::exception& failure) {
  // Reported as an exception, it would come back here without end.
  Debug::LogError(Format("An exception cannot be shown: {0}", failure.what()));
}

/// On whichever thread has logged.
void LogCallback(Debug::Severity severity, std::string_view line) {
  if (severity != Debug::Severity::Exception) return;
  // The view is copied into a string because the action runs later, when the logged line may no
  // longer exist.
  ThreadUtil::QueueActionToMainThread([text = std::string(line)] { ReportException(text); });
}

void WatchExceptions() {
  // The sink is added at once, while the capture is being built; only its removal waits for the
  // scene reset. Without that removal, a second start would report each exception twice.
  Scene::onReset.Add([sink = Debug::AddSink(LogCallback)] { Debug::RemoveSink(sink); });
}

// A table that cannot be loaded reads as an empty text.
std::string GetTableDataHandle(const std::string& name) { return ResMgr::LoadText(name).value_or(""); }

SoundScene SoundSceneOf(GameState state) {
  switch (state) {
    case GameState::MainScene:
      return SoundScene::BaseCamp;
    case GameState::FightDefMap:
      return SoundScene::DefenceMap;
    case GameState::FightingScene:
      return SoundScene::Battle;
    case GameState::VisitOthersBaseCamp:
    case GameState::VisitOthersFightDef:
      return SoundScene::Visit;
    default:
      // A chapter, like the login, is entered in silence.
      return SoundScene::Silent;
  }
}

/// Hands the layers below the game what they need to know of it.
void ConnectServices() {
  TableDataMgr::Event_OnLoadOneTableData.Add(GetTableDataHandle);
  TextTableMgr::Event_OnLoadOneTableData.Add(GetTableDataHandle);
  PlayerProfile::SetUserIdSource([] { return PlayerModel::AccountData().userId; });
  ScreenAdaptationUtil::nativeSafeArea = QVNativeBridge::GetAndroidScreenSafeArea;

  SoundMgr::Event_OnGetSoundConfiguration = SoundMgr::RecordsFromTable;
  // The sound layer can ask for the scene at any time through this function, while the handler
  // below tells it of each change. Both use SoundSceneOf, so they agree.
  SoundMgr::Context().scene = [] { return SoundSceneOf(GameMgr::GetGameState()); };
  GameMgr::OnGameStateEnter.Add([](GameState, GameState state) { SoundMgr::OnGameStateEnter(SoundSceneOf(state)); });

  TextColorMgr::SetSuppliesCheck(
      [](int supply, int cost) { return ComUtil::AreSuppliesSufficient(static_cast<data::Variable>(supply), cost); });
  PlayerModel::Event_OnSuppliesChanged.Add(TextColorMgr::Event_OnSuppliesChangedHandler);
}

void InitializeDebug() { Debug::Init(GameConfig::IsSandbox() ? kSandboxLogFiles : kReleaseLogFiles); }
void InitializeDeviceInfor() { GameMgr::SetCurrentVersion(PlayerProfile::LoadVersion()); }

}  // namespace

void StartGame(const StartOptions& options) {
  ServerSettings::Load(options.server);
  Framework::Initialize();
  Scene::Load(kLoadingScene);
}

void GameMgr::StartTheLoadingScene() {
  SetLaunchType(LaunchTypeEnum::NormalLogin);
  // Comes before the services, so that an exception logged while they start is already queued for
  // reporting.
  WatchExceptions();
  ConnectServices();
  ThirdPartyMgr::Initialize();
  GameAnalysisMgr::StartAttribution();
  InitializeDebug();
  InitializeGameClient();
  InitializeChatClient();
  InitializeDeviceInfor();
  UIMgr::Initialize();
  LaunchMgr::Initialize();
}

void GameMgr::StartTheMainScene() {
  // The models must be ready before the launch sequence, which starts on the next line.
  ModelMgr::Initialize();
  LaunchMgr::VerifyLocalResources();
}
