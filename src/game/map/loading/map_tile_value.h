// The six tile layers of one map in the scene.
#pragma once

#include "engine/scene/attributes.h"
#include "game/map/tiles/custom_atlas_set.h"
#include "game/map/tiles/tile_scene_object_renderer.h"

// Only holds handles. MapTileBase hooks into the renderers and resizes the maps through it, so a
// loader needs this one component to reach its layers.
class MapTileValue : public Component {
 public:
  Handle<CustomAtlasSet> customAtlasSet;
  Handle<TileMap> seaTileMap, sandTileMap, landTileMap, entityTileMap, sealLockTileMap, decorateTileMap;
  // Each renderer draws the map of the same name and asks its hooks for the nodes.
  Handle<TileSceneObjectRenderer> seaTileRenderer, sandTileRenderer, landTileRenderer, entityTileRenderer,
      sealLockTileRenderer, decorateTileRenderer;

  BINDINGS(MapTileValue, customAtlasSet, seaTileMap, sandTileMap, landTileMap, entityTileMap, sealLockTileMap,
           decorateTileMap, seaTileRenderer, sandTileRenderer, landTileRenderer, entityTileRenderer,
           sealLockTileRenderer, decorateTileRenderer)
};
