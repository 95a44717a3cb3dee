// Over a building that makes something: the bar while it charges, and then a bubble that collects the output.
#pragma once

#include "game/hud/bars/sprite_slider.h"

class MapObject;

class OutputReceiveItem : public BindableView {
 public:
  /// The output is ready.
  void Init(int rewardId);
  /// The output is charging.
  void InitSpriteSlider(Handle<MapObject> mapObject);

  Event<> Event_OnReceiveButtonClick;

 private:
  void OnAwake() override;

  Handle<Image> iconSprite, iconSliderSprite;
  Handle<Button> receiveButton;
  Handle<SpriteSlider> spriteSlider;
  BINDINGS(OutputReceiveItem, iconSprite, iconSliderSprite, receiveButton, spriteSlider)
};

inline ViewPool<OutputReceiveItem> PoolMgr_OutputReceiveItem{"OutputReceiveItem", PoolMgr::PoolRoot};
