// What the level-up and the burning show share: a copy of the building under a timer bar.
#pragma once

#include "engine/scene/attributes.h"

class MapObject;
class SpriteSlider;

class BuildingShow : public Component {
 protected:
  /// Takes the place of a show that still runs. The copy is given back after the callback.
  void Begin(const MapObject& building, Loan<MapObject> copy, float seconds, Action callback);
  void ShowBar(const MapObject& building, int orderAbove, float fullLength);
  /// Without the callback.
  void Stop();

 private:
  Loan<MapObject> copyMapobject_;
  Loan<SpriteSlider> spriteSlider_;
  int timer_ = 0;
};
