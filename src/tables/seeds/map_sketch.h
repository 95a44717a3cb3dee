// The character drawing of a map, which is how content/maps keeps the game's maps: bake reads it into a template, and
// the map editor opens it and writes it back. docs/content.md describes the format.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tables/records/map_template.h"

namespace MapSketch {

/// A sketch that cannot be read, at a line counted from 1 (0 for the sketch as a whole).
class Fault : public std::runtime_error {
 public:
  Fault(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

/// The template of a sketch. Objects, dead land and seals are checked against the rows that the table manager
/// serves; the first fault throws.
MapDataCache Read(std::string_view text);

/// A sketch of the template that reads back as the same template. What it can, it takes from `earlier`, the sketch
/// that the map had before: the opening comment, the letters of the objects and their comments, and which table the
/// seals come from. Throws a `Fault` when the template holds what no sketch can say.
std::string Write(const MapDataCache& map, std::string_view earlier = {});

/// Whether two templates hold the same cells, decorations, mounts and floating objects.
bool SameMap(const MapDataCache& a, const MapDataCache& b);

}  // namespace MapSketch
