// Where the objects and the free cells of the current map are filed.
#pragma once

#include <string>
#include <vector>

#include "game/map/loading/map_grid.h"

/// By template name.
using NamedMapObjectDict = OrderedMap<std::string, std::vector<Loan<MapObject>>>;

/// A copy, safe to walk while the dictionary changes.
std::vector<Loan<MapObject>> ObjectsOf(const MapObjectDict& dict);

namespace MapMgr {

MapObjectDict& GroundEntityMapObjectDict();
MapObjectDict& DoNotSaveEntityMapObjectDict();

// These are the connected loader's own dictionaries. Between two maps they are empty.
MapObjectDict& MonsterEntityMapObjectDict();
MapObjectDict& TrophyBallEntityMapObjectDict();
MapObjectDict& StoredFloatingEntityMapObjectDict();
NamedMapObjectDict& GroundTerrainMapObjectDict();
NamedMapObjectDict& DecoratePoolDict();

void SetMonster_StoredFloating_TrophyBallDict(MapObjectPoolDictType type, Ref<MapObjectDict> dict);
void SetTerrainDictByMapLoad(Ref<NamedMapObjectDict> dict);
void SetDesDictByMapLoad(Ref<NamedMapObjectDict> dict);
/// Empties the manager's own registries and lets go of the loader's.
void ClearRegistries();

/// Objects added during play; they join their lists in the next frame.
inline std::vector<Loan<MapObject>> tempMapObjectList;
/// Takes every object of `tempMapObjectList` into play.
void AddMapObjectReference_InGame();

/// Gives the record the next OnlyID of its id, or takes note of the one it has.
void SetMapObjectOnlyId(MapObjectGameData& data);
void ClearOnlyIdDict();

// The current loader's lists.
std::vector<Point>& GroundEmptyList();
std::vector<Point>& DeadLandGridList();
std::vector<Point>& LockGridList();
std::vector<Point>& PurificationList();
/// Keeps the lists of empty and of water cells in step with a cell that became free (`isAdd`) or occupied.
void SetEmptyGridList(bool isAdd, const Ref<MapGrid>& grid);

// Back to the pool. With `isClear` the whole map goes, so the registry is left as it is.
void RecycleMonsterEntity(Loan<MapObject> object, bool isClear);
void RecycleTrphyBallEntity(Loan<MapObject> object, bool isClear);
void RecycleStoredFloatingEntity(Loan<MapObject> object, bool isClear);
void RecycleDoNotSaveEntity(Loan<MapObject> object, bool isClear);
void RecycleDecorateEntityByName(Loan<MapObject> object);

/// The summed power of the base camp's creatures.
int BaseCampMonsterPower();

// The main buildings of the defence map, which enter themselves here.
inline int BaseCampLevel = 1;
inline int BaseCampID = 1;
inline Loan<MapObject> BaseCampMapObject;
inline Loan<MapObject> LaboratoryMapObject;
inline Loan<MapObject> GuildBuildMapObject;
/// The guild hall has a single level.
inline constexpr int GuildBuildLevel = 1;
inline constexpr int GuildBuildID = 460101;

}  // namespace MapMgr
