// What the map's renderer remembers of the parts of an object, to sort them by their cell.
#pragma once

#include "engine/scene/attributes.h"

/// A part's own place within its object.
class SortingOrderTag : public Component {
 public:
  int sortingOrder = 0;
  float zOrder = 0;
  /// 0: the map layer's own.
  int sortingLayer = 0;

  BINDINGS(SortingOrderTag, sortingOrder, zOrder)
};

/// Keeps a part from being tagged.
class SortingOrderTagImmune : public Component {};
