// Checks the rigs of content/rigs, and gives the art a still picture of each figure.
#pragma once

#include "bake/art/library.h"

namespace bake {

/// Adds the drawing "figure_NAME" for every figure: its rest pose without the shadow, in a square.
void AddFigureDrawings(Context& context, Library& library);

}  // namespace bake
