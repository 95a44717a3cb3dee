/*
 * Gives bodies that do no work to a few functions of the map manager, the gesture tool and the map
 * loader. The void ones ignore their arguments and the others return an empty value, except
 * LandTile, which returns a reference and so has to throw.
 */
#include "base/pending.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/object_pools.h"

PENDING void MapMgr::TakeOutStoredFloatingEntityRecycle(Loan<MapObject> object) {}
PENDING void MapMgr::TakeOutMapGridEntityRecycle(Loan<MapObject> object) {}
PENDING Point MapMgr::GetPointByWorld(Vec3 position) { return {}; }
PENDING Vec3 MapMgr::GetMapObjectCenterPoint(Loan<MapObject> object) { return {}; }
PENDING TileMap& MapMgr::LandTile() { throw std::logic_error("No map is loaded"); }
PENDING Handle<Camera> ScreenGestureTool::MapCamera() { return {}; }
PENDING void MapLoadBase::RefreshLand(Point point) {}
