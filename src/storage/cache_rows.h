// The cache tables with their rows. Field names are the stored column names, spelling included.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "storage/cache_table.h"
#include "tables/table_enums.h"

/// One row, key 0.
struct ChatData {
  int chatId = 0;
  int worldMsgSwitch = 1;
  int regionMsgSwitch = 1;
  int allianceMsgSwitch = 1;
  std::string privateChatMsg;  // JSON list of PrivateChatLocalData
  std::string guildChatMsg;    // JSON list of PrivateChatLocalSingleData

  bool WorldMsgSwitch() const { return worldMsgSwitch != 0; }
  bool RegionMsgSwitch() const { return regionMsgSwitch != 0; }
  bool AllianceMsgSwitch() const { return allianceMsgSwitch != 0; }
  void SetWorldMsgSwitch(bool on) { worldMsgSwitch = on; }
  void SetRegionMsgSwitch(bool on) { regionMsgSwitch = on; }
  void SetAllianceMsgSwitch(bool on) { allianceMsgSwitch = on; }
};
using SqliteMgr_ChatData = CacheTable<ChatData>;

/// The formation editor's unsaved layout. One row, key 0.
struct EditFormationCache {
  int senceId = 0;
  std::string mapData;  // JSON dictionary of EditFormationCacheData, as is wallLinkData
  std::string wallLinkData;
  std::string postion;
};
using SqliteMgr_EditFormationCache = CacheTable<EditFormationCache>;

/// One row, key 0.
struct FriendCache {
  int friendIndex = 0;
  int applySet = 0;       // 1: every application is refused
  std::string blackList;  // JSON list of BlackPlayerData
};
using SqliteMgr_FriendCache = CacheTable<FriendCache>;

/// No feature uses this table.
struct Lineup {
  int lineupIndex = 0;
  int buildId = 0;
  int buildOnlyId = 0;
  int monsterId = 0;
  int monsterOnlyId = 0;
};
using SqliteMgr_Lineup = CacheTable<Lineup>;

/// One row, key 0.
struct MyMonster {
  int id = 0;
  std::string allMonster;
  std::string allType;
};
using SqliteMgr_MyMonster = CacheTable<MyMonster>;

/// A leaderboard as it was last shown: key 0 the players', key 1 the guilds'.
struct RankCacheData {
  int id = 0;
  std::string rankMsg;     // JSON list of user ids
  std::string rankChange;  // JSON list of changes of place
};
using SqliteMgr_RankCacheData = CacheTable<RankCacheData>;

/// The view of a map, by map index.
struct SceneVideoCamera {
  int sceneIndex = 0;
  std::string postion;      // "x_y_z"
  std::string cameraScale;  // the orthographic size
};
struct SqliteMgr_SceneVideoCamera : CacheTable<SceneVideoCamera> {
  /// Stores the world position and the zoom of the map camera.
  static void SaveChapterCamera(int mapIndex, Vec3 position, float orthographicSize);
};

/// The weather of a map, by map index.
struct WeatherSqliteData {
  int id = 0;
  float onlineTime = 0;
  int64_t durationTime = 0;
  int64_t durationTimeStamp = 0;
  int open = 0;
  int changeNumber = 0;
  int weatherType = 0;

  bool Open() const { return open != 0; }
  void SetOpen(bool on) { open = on; }
  WeatherEnum WeatherType() const { return static_cast<WeatherEnum>(weatherType); }
  void SetWeatherType(WeatherEnum weather) { weatherType = static_cast<int>(weather); }
};
using SqliteMgr_Weather = CacheTable<WeatherSqliteData>;

/// No feature uses this table.
struct WeatherSecreCacheData {
  int currentlevel = 0;
  std::string gridDataInfo;
  std::string taskInfo;
  std::string goodsInfo;
  std::string floatingInfo;
  std::string monsterInfo;
  std::string unlockInfo;
  std::string storeFloatingInfo;
};
using SqliteMgr_WeatherSecreCacheData = CacheTable<WeatherSecreCacheData>;
