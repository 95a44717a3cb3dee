// The debug label that shows a cell's coordinates.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/scene/component.h"
#include "engine/text/world_label.h"
#include "resources/view_pool.h"

class MapObjectFlag : public Component {
 public:
  void SetText(int x, int y);

 private:
  Handle<WorldLabel> text;
  BINDINGS(MapObjectFlag, text)
};

inline ViewPool<MapObjectFlag> PoolMgr_MapObjectFlag{"MapObjectFlag"};
