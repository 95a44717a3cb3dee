// Spreads the floating clouds of a map outwards as the camera zooms in.
#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "game/map/model/map_fwd.h"

class DecorativeCloudMgr : public Component {
 public:
  /// Each cloud with its position at rest.
  OrderedMap<Loan<MapObject>, Vec3> cloudDic;
  float scaleValue = 1;

 private:
  void OnUpdate() override;
};
