// Moves a node round and round.
#pragma once

#include "engine/scene/attributes.h"

class CircularMotion : public Component {
 public:
  void UpdatePosition(float degrees);

  Handle<Node> target, center;
  float radius = 30;
  /// Whether the circle turns and scales with its centre.
  bool localOrWorld = true;
  float speed = 300;  ///< Degrees a second.
  float angle = 0;

 private:
  void OnStart() override { UpdatePosition(angle); }
  void OnUpdate() override;

  BINDINGS(CircularMotion, target, center, radius, localOrWorld, speed, angle)
};
