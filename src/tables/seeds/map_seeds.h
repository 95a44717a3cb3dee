// A map template in the form in which the server keeps a player's map, with every cell in its starting state.
// The rows of the objects come from the table manager; an object without a row throws.
#pragma once

#include <string>
#include <vector>

#include "tables/records/map_template.h"

namespace data {
class MapObjectData;
}

namespace MapSeeds {

/// Gives a camp object the status and the full counts of its table rows.
void SetStartingState(data::MapObjectData& object, int id);

/// An encoded `data::CampData`. Objects are numbered per id, in the order of the cells.
std::string MakeCampSeed(const MapDataCache& map);

enum class Buildings {
  ById,    ///< Every object is stored under its own id.
  ByKind,  ///< A finished building is stored under its kind, with its level in `buildingMapping`, as the game reads it.
};

/// An encoded `data::DefensiveData` with every cell, locked ones too. Objects are numbered as in NumberObjects.
std::string MakeDefenceSeed(const MapDataCache& map, Buildings buildings);

/// The template's `defensiveList`: one count over all objects, in the order of the cells.
std::vector<DefensiveClassData> NumberObjects(const MapDataCache& map);

}  // namespace MapSeeds
