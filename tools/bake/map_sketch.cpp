/*
 * The parser sees only text, so its faults gain the file's path here.
 */
#include "bake/map_sketch.h"

#include "tables/seeds/map_sketch.h"

namespace bake {

MapDataCache ReadMapSketch(const Path& file) {
  try {
    return MapSketch::Read(ReadFile(file));
  } catch (const MapSketch::Fault& fault) {
    throw Error({file, fault.Line()}, fault.what());
  }
}

}  // namespace bake
