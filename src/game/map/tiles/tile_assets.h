// Tiles by name.
#pragma once

#include <string_view>

#include "game/map/tiles/scriptable_tile.h"

namespace Tiles {

/// A ground tile of layouts/map/tiles.xml, or "Tile" and an id, which shows the template of that map object.
/// The same name gives the same tile. What is missing is logged, and gives nothing.
Ref<ScriptableTile> Load(std::string_view name);
Ref<ScriptableTile> OfObject(int id);

}  // namespace Tiles
