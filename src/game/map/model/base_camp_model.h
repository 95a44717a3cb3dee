// The player's own base camp between loads. More of it is in base_camp_messages.h and base_camp_hints.h.
#pragma once

#include "game/map/model/map_fwd.h"
#include "tables/records/map_template.h"

struct MapStores;

namespace BaseCampModel {

/// The cells, creatures, loot balls and floating objects, with their tables and queued rows.
MapStores& Stores();
/// Stores the shown camp back, and rewrites its tables. Does nothing while the base-camp loader holds no map.
void SetBaseCampCache();

int BaseCampMapWidth();
int BaseCampMapHeight();
MapGridDatas& BaseCampGridDatasCache();
const MapDataCache& BaseCampCacheData();
const std::vector<DecorateClassData>& BaseCampDecList();
const std::vector<SentryTowerClassData>& BaseCampSentryTowerList();

GameDataDict& MonsterDatasCache();
void AddMonsterData(const Ref<MapObjectGameData>& data);
void RemoveMonsterData(const Ref<MapObjectGameData>& data);

GameDataDict& StoredFloatingDatasCache();

GameDataDict& TrophyBallDatasCache();
int TrophyBallCount();
/// A new ball of the client's takes one more.
int ClientTrophyBallMaxOnlyId();
void AddTrophyBallData(int id, int onlyId, const Ref<MapObjectGameData>& data);
void RemoveTrophyBallData(int id, int onlyId);

// Queries over the cells, in scan order.

using GameDataList = std::vector<Ref<MapObjectGameData>>;

/// The id of the base-camp building; 1 when there is none.
int GetBaseCmapID();
OrderedMap<int, GameDataList> GetAllMapObjectGameDataDict();
GameDataList GetMapObjectGameDataListById(int id);
GameDataList GetPurfiedMapObjectGameDataByID(int id);
/// The first cured cell with that object; (0, 0) when there is none.
Point GetMapGridListById(int id);
void RemoveMapObjectGameDataByPoint(int x, int y);

// Each gives a creature's object id, or 0.

/// Every kind is as likely as another, however many of it there are.
int GetRandMonster();
int GetStrongestCreature();

}  // namespace BaseCampModel
