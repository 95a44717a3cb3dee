// Turns a map template into cell datas, and lays the server's records over them.
// What lies off the map or has no table row is logged and left out.
#pragma once

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"
#include "tables/records/map_template.h"

namespace data {
class CampData;
class Coordinate;
class DefensiveData;
class FlyObjectData;
class MapSize;
class MonsterData;
}  // namespace data

inline constexpr char BaseCampResourcesFileName[] = "Base_Camp";
inline constexpr char FightDefMapResourcesFileName[] = "Defensive_Camp";

/// A template and its cells, none of which is missing. Both are empty when the template is missing or damaged.
struct LaidMap {
  MapGridDatas cells;
  MapDataCache root;  ///< With the decorations in `decList`.
};

namespace MapDataAnalyzeBase {

/// For defence maps, fights and visits. Other paths than `Resources` lay only sea and sand.
LaidMap LoadResourcesGridMapData(const std::string& mapFileName, LoadPath loadPath = LoadPath::Resources);
/// For the own base camp and chapters: the land follows the hue, and objects are always numbered per id.
/// `objectFor` may exchange a template's object id, or give 0 for none.
LaidMap LoadOwnGridMapData(const std::string& mapFileName, int (*objectFor)(int id));
/// Bare land under the server's cells, for a camp whose template is lost.
MapGridDatas PlainLandFor(const data::CampData& camp);

/// For a visit.
void AnalyzeServerGridMapDatas_BaseCamp(const MapGridDatas& grids, const data::CampData& camp);
void AnalyzeServerMonsterDatas_BaseCamp(GameDataDict& monsterDict, const data::MonsterData& monsterData);
void AnalyzeServerStoredFloatingDatas_BaseCamp(GameDataDict& floatingDict, const data::FlyObjectData& flyData);
/// Cells that the server does not list stay as they are.
void AnalyzeServerGridMapDatas_FightDef(const MapGridDatas& datas, const data::DefensiveData& defData);

/// Whether the server's map has the size of the cells; logs the difference.
bool CheckSize(const MapGridDatas& cells, const data::MapSize& size);
/// Takes land, object and lock off the locked cells, which another player is not shown.
void EmptyLockedCells(const MapGridDatas& cells);
/// Adds those of the template's entrances that are not there yet.
void AddEntrances(GameDataDict& floatingDict, const MapDataCache& root);

// The steps that the stores share with these readers.

Point ToPoint(const data::Coordinate& coordinate);
/// Empty off the map.
Ref<MapGridData> CellAt(const MapGridDatas& cells, Point point);
Ref<MapObjectGameData> TerrainOrEmpty(int id, MapObjectTypeEnum layer);
/// Empty for an id without a row.
Ref<MapObjectGameData> CreateFreeObject(int id, int onlyId, Vec2 position);
bool Holds(const MapGridData& cell, int id, int onlyId);
/// Gives the cell a new record unless it holds that object already. Empties it, and gives false, for id 0 and for an
/// object that cannot stand there.
bool EnsureEntity(const MapGridDatas& cells, MapGridData& cell, int id, int onlyId);
/// Puts the template's creature on the cell's sentry tower, if it has both.
void MountSentry(MapGridData& cell, const MapDataCache& root);

}  // namespace MapDataAnalyzeBase
