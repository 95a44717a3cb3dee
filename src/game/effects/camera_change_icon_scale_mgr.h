// Enlarges markers on the map as the camera zooms out, so that they stay legible.
#pragma once

#include "engine/scene/component.h"

class CameraChangeIconScaleMgr : public Component {
 public:
  /// From now on the marker's scale is the manager's to set.
  static void AddTransform(Handle<Node> marker);
  static void RemoveTransform(Handle<Node> marker);

 private:
  void OnUpdate() override;
};
