// A tool for a capture scene: plays one particle effect and writes each frame of it as a numbered PNG with alpha.
// The scene shows the effect twice, over black on the left half of the screen and over white on the right; the
// difference of the two gives each pixel's coverage.
#pragma once

#include <string>

#include "engine/assets/bitmap.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/attributes.h"
#include "engine/scene/routine.h"

class ParticleExporter : public Component {
 public:
  /// The left half over black and the right half over white, as one picture of the effect with coverage. The output
  /// is half as wide, rounded down, so the last column of an odd width is not read.
  static Bitmap ComposeFrame(const Bitmap& screen);

  int frameRate = 25;
  Handle<ParticleSystem> particle;
  Handle<Camera> blackCamera, whiteCamera;
  bool manualSetLifeTime = false;
  float lifeTime = 0;
  bool move = false;

  int CurrentIndex() const { return currentIndex; }
  bool IsFinished() const { return isFinished; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  Routine Capture();

  float originaltimescaleTime = 1;
  float currentTime = 0;
  std::string particleName;
  int currentIndex = 0;
  int width = 0, halfWidth = 0, height = 0;
  bool isFinished = false;
  float finalLifeTime = 0;

  BINDINGS(ParticleExporter, frameRate, particle, blackCamera, whiteCamera, manualSetLifeTime, lifeTime, move)
};
