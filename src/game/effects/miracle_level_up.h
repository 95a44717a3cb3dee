// The panel of a miracle object. It only remembers its object, and shows nothing.
#pragma once

#include "resources/view_pool.h"

class MapObject;

class MiracleLevelUp : public Component {
 public:
  void InitUI(int /*id*/, Handle<MapObject> object) { param = std::move(object); }
  void OnlyShowStar(Handle<MapObject> object) { param = std::move(object); }

  Handle<MapObject> param;
};

inline ViewPool<MiracleLevelUp> PoolMgr_MiracleLevelUp{"MiracleLevelUp", PoolMgr::TipCanvas};
