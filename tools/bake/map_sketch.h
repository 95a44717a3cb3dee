// Reads the character drawing of a map into a template, naming the file and line of a fault.
#pragma once

#include "bake/source.h"
#include "tables/records/map_template.h"

namespace bake {

/// Checks objects, dead land and seals against the rows that the table manager serves, and throws at the first fault.
MapDataCache ReadMapSketch(const Path& file);

}  // namespace bake
