// The show of a defence building that burns after an attack.
#pragma once

#include "game/effects/building_show.h"
#include "resources/view_pool.h"

class BeAttackedFire : public BuildingShow {
 public:
  void Show(Handle<MapObject> mapObject, Action callback);
  void Hide() { Stop(); }

 private:
  Handle<Node> fire;
  BINDINGS(BeAttackedFire, fire)
};

inline ViewPool<BeAttackedFire> PoolMgr_BeAttackedFire{"BeAttackedFire"};
