// Enlarges markers on the map as the camera zooms out, so that they stay legible.
#pragma once

#include "engine/scene/component.h"

class CameraChangeIconScaleMgr : public Component {
 public:
  /// Markers grow at most this much.
  static constexpr float kLargest = 1.4f;

  /// From now on the marker's scale is the manager's to set.
  static void AddTransform(Handle<Node> marker, float largest = kLargest);
  static void RemoveTransform(Handle<Node> marker);

 private:
  void OnUpdate() override;
};
