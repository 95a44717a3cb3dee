// The show of a defence building that burns after an attack.
#pragma once

#include "resources/view_pool.h"

class MapObject;

class BeAttackedFire : public Component {
 public:
  void Show(Handle<MapObject> mapObject, Action callback);
  void Hide();
};

inline ViewPool<BeAttackedFire> PoolMgr_BeAttackedFire{"BeAttackedFire", PoolMgr::PoolRoot};
