// Turns the SVG shapes of a recipe into SVG that the rasteriser understands.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "bake/art/values.h"

namespace bake {

/// The markup of an SVG element with its parameters filled in and its shorthands for gradients and translucent
/// colours written out. Throws std::invalid_argument for what cannot be drawn.
std::string ShapeMarkup(pugi::xml_node shape, Scope& scope);

}  // namespace bake
