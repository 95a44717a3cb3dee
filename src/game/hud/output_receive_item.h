// Over a mine: the bar of its charge, or the button that says it is ready.
#pragma once

#include "resources/view_pool.h"

class MapObject;

class OutputReceiveItem : public Component {
 public:
  void Init(int rewardId);
  void InitSpriteSlider(Handle<MapObject> mapObject);

  Event<> Event_OnReceiveButtonClick;
};

inline ViewPool<OutputReceiveItem> PoolMgr_OutputReceiveItem{"OutputReceiveItem", PoolMgr::PoolRoot};
