// The links that are previewed while a wall is dragged.
#pragma once

#include "game/map/view/map_object.h"
#include "resources/view_pool.h"

inline ViewPool<MapObject> PoolMgr_WallLinkForDrag{"WallLinkForDrag"};
