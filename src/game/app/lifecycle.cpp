/*
 * Reacts to the application being paused, resumed and quit, and writes the local caches. A pause
 * records the connection state and the time, stops the timers and saves; the return compares both
 * records with the present to choose between restarting, reconnecting and simply resuming the
 * timers. SaveAllData is shared with the reconnection code, which calls it before models drop
 * their data. It refuses to write while CanSaveData is false or a map is loading.
 */
#include "game/app/lifecycle.h"

#include "base/clock.h"
#include "base/debug.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/purchase/purchase_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/game_mgr.h"
#include "game/app/reconnection.h"
#include "game/chapters/chapter_model.h"
#include "game/chat/chat_model.h"
#include "game/defence/edit_formation_model.h"
#include "game/friends/friend_model.h"
#include "game/mail/mail_model.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/base_camp_model.h"
#include "game/shop/shop_model.h"
#include "game/weather/weather_model.h"
#include "net/net_mgr.h"
#include "storage/kd_sqlite_mgr.h"

namespace GameMgr {
namespace {

/// After so long in the background, the connection is not trusted.
constexpr double kLongAbsenceSeconds = 60;
constexpr float kRestartDelaySeconds = 1;

// Written at a pause and read at the return. With these initial values, a return that no pause
// preceded ends at the state check, as Closed is not Connected.
SocketState beforeBackgroundState = SocketState::Closed;
std::int64_t beforeBackgroundTime = 0;  // wall clock, in milliseconds

void GoToBackground() {
  Debug::Log("游戏暂停,同时暂停所有计时器");
  beforeBackgroundState = GameNetMgr().ConnectionState();
  beforeBackgroundTime = Clock::UnixMs();
  TimerMgr::Pause();
  // Saved now because a mobile system may end an application in the background without a call to
  // OnApplicationQuit.
  if (GameNetMgr().IsConnected()) SaveAllData();
}

// Leaving at 10000 ms and returning at 75000 ms gives 65 seconds, past the limit of 60, so a live
// connection is closed and the policy reconnects automatically. After 30 seconds the timers just
// continue.
void ComeBack() {
  const double absence = static_cast<double>(Clock::UnixMs() - beforeBackgroundTime) / 1000;
  Debug::Log(Format("游戏恢复；在后台时长{0}秒", absence));
  if (absence <= 0) return RestartTheGame();  // the device's clock was turned back
  if (beforeBackgroundState != SocketState::Connected) return;

  if (!GameNetMgr().IsConnected()) {
    // The connection went while the game was away; if that leads to a manual disconnection, it
    // reconnects without showing the panel first.
    shouldShowDisconnectUI = false;
  } else if (absence >= kLongAbsenceSeconds && !PurchaseModel::IsPurchasing()) {
    GameNetMgr().CloseConnect(DisconnectionType::CutBackStageTimeout);
  } else {
    TimerMgr::Continue();
  }
}

// A loaded chapter that may be stored is copied to the caches, and then the task is saved. A
// chapter that is over has its tables deleted instead. In any other case the stored tables stay as
// they are.
void SaveChapter() {
  ChapterModel::UpdateChapterDataCacheAllValues();
  if (const MapLoadBase* loader = MapMgr::chapterLoad.Get(); loader && MapMgr::chapterDBCanTiming) {
    ChapterModel::SetChapterCache(*loader->cacheMapGrids);
    ChapterModel::SetMonsterCache(*loader->monsterDict);
    ChapterModel::SetTrophyBallCache(*loader->trophyBallDict);
    ChapterModel::SetStoredFloatingCache(*loader->storedFloatingDict);
    ChapterModel::TaskSave();
  } else if (ChapterModel::State() >= ChapterState::Win) {
    ChapterModel::DeleteChapterGridTable();
    ChapterModel::DeleteChapterMonsterTable();
    ChapterModel::DeleteChapterTrophyBallTable();
    ChapterModel::DeleteChapterStoredFloatingTable();
    ChapterModel::TaskClear();
  }
}

}  // namespace

void OnApplicationPause(bool paused) { paused ? GoToBackground() : ComeBack(); }

void OnApplicationQuit() {
  if (!GameNetMgr().IsConnected()) return;
  SaveAllData();
  // Last, so that the saves above still find the databases open.
  KDSqliteMgr::CloseAllDB();
}

void SaveAllData() {
  if (!CanSaveData || MapMgr::loadingMap) return Debug::Log("处于特殊情况中,不保存数据");
  PlayerProfile::SaveAll();
  FriendModel::SaveCacheData();
  ShopModel::SaveCacheData();
  ChatModel::SaveCacheData();
  WeatherModel::SaveSqlData();
  EditFormationModel::SaveCacheData();
  MailModel::SaveLocalCacheData();
  PlayerProfile::SaveBeAttackedData(TimerMgr::TimestampSecond());
  // The camp's cache is set only when its map exists, so a save before that does not replace it
  // with nothing.
  if (const MapLoadBase* camp = MapMgr::baseCampLoad.Get(); camp && camp->haveMap) BaseCampModel::SetBaseCampCache();
  if (GetGameState() == GameState::ChapterScene) SaveChapter();
  Debug::Log("保存数据完成");
}

void RestartTheGame() {
  TimerMgr::StartOneTimerWithSecond(kRestartDelaySeconds, QVNativeBridge::RestartApplication, true);
}

}  // namespace GameMgr
