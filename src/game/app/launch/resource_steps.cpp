// Steps 6 to 9: the hot update, and the check that the tables are the server's.

#include "framework/game_config.h"
#include "framework/player_profile.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_steps.h"
#include "game/app/reconnection.h"
#include "game/app/server_settings.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "resources/res_update_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/ui_mgr.h"
#include "ui/ui_sprite_atlas_mgr.h"

namespace LaunchMgr {
namespace {

constexpr TextId kResourceFailedText = 224000004;
constexpr TextId kDataMismatchText = 224000007;
constexpr TextId kGoOnText = 224000008;
constexpr TextId kQuitText = 224000009;

// A silent attempt has nobody to ask, so it starts the reconnection over. Otherwise a release
// build offers quitting as the one choice, while a dev build may also go on to the normal
// announcement with tables that differ from the server's.
void OnDataMismatch(const std::string& description) {
  const bool release = GameConfig::IsPublish();
  if (IsSilent()) {
    kLog.I(release ? "数据版本不一致，release包，处于自动重连中，再次重连"
                   : "数据版本不一致，dev包，处于自动重连中，再次重连");
    // Goes through the attempt count in reconnection.cpp, so a mismatch that lasts uses up the
    // automatic attempts and then falls to the manual path.
    return GameMgr::OnGameClientAutoReconnect();
  }
  const std::string title = L10Mgr::GetText(kDialogTitleText);
  const std::string quit = L10Mgr::GetText(kQuitText);
  if (release) {
    kLog.I("数据版本不一致，release包，展示单按钮界面，强制玩家退出游戏");
    UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()->RefreshUI(title, description, quit, GameMgr::Quit);
  } else {
    kLog.I("数据版本不一致，dev包，展示双按钮界面，由玩家自主选择");
    UIMgr::ShowUI<CommonDialog_2ButtonUICtrl>()->RefreshUI(title, description, quit, GameMgr::Quit,
                                                           L10Mgr::GetText(kGoOnText), RequestNormalAnnouncement);
  }
}

// Reached from step 8, and straight from step 6 when there is nothing to download. The two
// versions are compared as text for equality, not for order, so local tables newer than the
// server's are a mismatch too.
void CheckTheDataVersion() {
  BeginStep(LaunchProgress::CheckDataVersion, "9.启动游戏第九步：检查数据版本");
  const std::string local = TableDataMgr::GetTableDataVersion();
  const std::string& server = VersionData().configversion().lastchangetime();
  if (local != server) return OnDataMismatch(L10Mgr::GetText(kDataMismatchText, local, server));
  kLog.I("数据版本一致，下一步");
  RequestNormalAnnouncement();
}

// ResMgr restarts before any table is loaded again, and each set of tables is dropped before its
// reload. L10Mgr follows the text tables. The sprite atlases are cleared last and not loaded again
// here.
void ReloadResources() {
  ResMgr::ReInitialize();
  TextTableMgr::UnloadAllTableData();
  TextTableMgr::LoadAllTableData();
  TableDataMgr::UnloadAllTableData();
  TableDataMgr::LoadAllTableData();
  L10Mgr::Reinitialize();
  UiSpriteAtlasMgr::Clear();
}

void UpdateAssetBundleFinishHandle(bool haveNewResource) {
  BeginStep(LaunchProgress::UpateResourceFinished, "8.启动游戏第八步：热更环节结束");
  HidePanels();
  kLog.I(haveNewResource ? "热更结束,存在新资源，卸载相关资源" : "热更结束,不存在新资源。进入下一步");
  // Has to come before the version check, which asks TableDataMgr for its version: with the old
  // tables still in memory, a successful update would be reported as a mismatch.
  if (haveNewResource) ReloadResources();
  CheckTheDataVersion();
}

// Runs on the player's click in the update view, not by itself after the comparison. The download
// ends in UpdateAssetBundleFinishHandle or in OnResourceFailure.
void StartDownloadAssetBundleHandler() {
  BeginStep(LaunchProgress::DownloadResource, "7.启动游戏第七步：开始下载AssetBundle");
  state.launchUI->ShowAssetDownloadView();
  ResUpdateMgr::StartDownloadAssetBundles();
}

void OnCompared(std::int64_t size) {
  // Zero or a negative size means nothing to fetch and jumps over steps 7 and 8. From 1 byte
  // upwards the launch waits in the update view.
  if (size < 1) {
    kLog.I("对比AssetBundle结束,不存在热更资源,进入下一步");
    return CheckTheDataVersion();
  }
  kLog.I(Format("对比AssetBundle结束,需要热更{0}B资源,展示热更界面", size));
  state.launchUI->ShowAssetUpdateView(size);
}

// Serves both a failed version download and a failed bundle download. A retry begins again at step
// 6, so the address is worked out and the comparison made anew.
void OnResourceFailure() {
  // A silent attempt is left to its time limit.
  if (!IsSilent()) ShowRetryDialog(kResourceFailedText, CheckResourceForUpdates);
}

std::string ResourceAddress() {
  const std::string& answered = VersionData().version().resourceaddr();
  if (GameConfig::IsPublish()) {
    kLog.I("当前包为release,版本控制中资源地址为:" + answered + "检查热更");
    return answered;
  }
  kLog.I("当前包为dev,需要按照调试菜单中选择的地址校验资源");
  const auto& presets = ServerSettings::Asset_Server_List;
  // The result indexes the list with no further check here, so PresetIndex has to return a value
  // from 0 to size - 1 whatever the profile holds.
  const int index = ServerSettings::PresetIndex(PlayerProfile::LoadAccountConfig().resourceServer, presets.size());
  // One preset stands for "use the address the version check answered"; its own server field is
  // then ignored, though its name is still logged.
  const bool useAnswer = index == ServerSettings::kVersionAssetServer;
  const std::string& address = useAnswer ? answered : presets[index].server;
  kLog.I("调试菜单中资源服务器为：" + presets[index].name + "；地址为:" + address + (useAnswer ? "需要检查热更" : ""));
  return address;
}

}  // namespace

// Needs the version answer, from which a release build takes its address. The outcome comes back
// through the events that ListenToResourceUpdate subscribes to.
void CheckResourceForUpdates() {
  BeginStep(LaunchProgress::CheckResourceForUpdates, "6.启动游戏流程第六步：校验资源更新");
  HidePanels();
  ResUpdateMgr::CheckToUpdate(ResourceAddress());
}

// Has to run before step 6, or its result would find no handler and the launch would stop there.
void ListenToResourceUpdate() {
  ResUpdateMgr::Initialize();
  ResUpdateMgr::Event_DownloadVersionError.Add(OnResourceFailure);
  ResUpdateMgr::Event_CompareVersionFinished.Add(OnCompared);
  ResUpdateMgr::Event_DownloadAssetBundleError.Add(OnResourceFailure);
  ResUpdateMgr::Event_UpdateAssetBundleFinished.Add(UpdateAssetBundleFinishHandle);
  LaunchUICtrl::Event_OnAssetUpdateButtonClick.Add(StartDownloadAssetBundleHandler);
}

}  // namespace LaunchMgr
