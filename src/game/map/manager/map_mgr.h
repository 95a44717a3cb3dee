// The core of the map manager: which map is current, how far it has loaded, and what runs on it.
#pragma once

#include "base/event.h"
#include "base/handle.h"
#include "base/ordered_map.h"
#include "base/point.h"

class MapLoadBase;
class MapLoad_BaseCampMap;
class MapLoad_Chapter;
class MapLoad_DefSceneMap;
class MapLoad_Fight;
class MapLoad_VisitOtherBaseCampMap;
class MapLoad_VisitOtherFightDefMap;
class Component;
class Node;

namespace MapMgr {

inline constexpr char TAG[] = "MapMgr";

/// How far a partner nudges towards the cell of a merge, and how long each nudge takes.
inline constexpr float MOVE_RATE = 0.4f;
inline constexpr float IN_SITU_MOVE_TIME = 0.5f;
/// How far what stands in a merge's way leans aside; the hints of a drag tween for this long.
inline constexpr float MOVE_OFFSET = 0.3f;
inline constexpr float DRAG_OFFSET_TIME = 0.2f;

// Supplied by the scene "Main".

/// The component that drives the manager; an owner for routines and listeners.
inline Handle<Component> Instance;
inline Handle<MapLoad_BaseCampMap> baseCampLoad;
inline Handle<MapLoad_DefSceneMap> fightDefMapLoad;
inline Handle<MapLoad_Chapter> chapterLoad;
inline Handle<MapLoad_Fight> fightLoad;
inline Handle<MapLoad_VisitOtherBaseCampMap> visitBaseCampLoad;
inline Handle<MapLoad_VisitOtherFightDefMap> visitFightDefMapLoad;
/// Where pooled map objects wait.
inline Handle<Node> entityPoolParent;

/// The loader of the current game state. It stays on the last one during the login.
inline Handle<MapLoadBase> curLoad;

/// A map has been connected, and is about to be shown.
inline Event<> OnMapLoadFinish;
/// A map has been shown, and is ready for play.
inline Event<> Event_OnMapLoadingProcessFinished;

// Each is true until that kind of map has been connected once.
inline bool firstLoadMap = true;
inline bool firstLoadBaseCampMap = true;
inline bool firstLoadDefMapEditSceneMap = true;
inline bool firstLoadChapterMap = true;
inline bool firstLoadFightingSceneMap = true;
inline bool firstLoadVisitOtherBaseCampMap = true;
inline bool firstLoadVisitOtherDefSceneMap = true;

/// A map is being built or connected.
inline bool loadingMap = false;
/// A map is being disconnected or recycled.
inline bool clearingMap = false;

/// Changes are saved to the local database.
inline bool baseCampDBCanTiming = false;
inline bool chapterDBCanTiming = false;
/// Creatures and the companion act.
inline bool statusMachineSwitch = false;

/// Labels with the coordinates of cells, which the key A shows and hides.
inline OrderedMap<Point, Loan<Component>> mapObjectFlagDict;

void AutoSaveAndStatusMachineOpen();
void AutoSaveAndStatusMachineOff();
void ChapterAutoSaveOff();

}  // namespace MapMgr
