// Turns an expanded layout into nodes and components.
#pragma once

#include "engine/layout/element.h"

/// `holder` must be inactive: nothing may wake before the whole tree is there and has read its attributes.
Handle<Node> BuildTree(const Element& root, Node& holder);
