// An animated figure in a canvas.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/skeleton/skeleton_player.h"

/// Given a size, it is fitted into its rectangle; without one, it stands on its node, as large as it was drawn.
/// Attributes: those of a graphic, `figure` and any parameter of its skin, `animation`, `loop`, `speed`, `mirrored`.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
 public:
  SkeletonGraphic() : SkeletonPlayer(1) { raycastTarget = false; }

  void Draw(DrawList& list, const Mat4& toWorld, Color tint) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
};
