/*
 * Registers the component that holds a map's tile layers.
 */
#include "game/map/loading/map_tile_value.h"

REGISTER_COMPONENT(MapTileValue)
