// An animated figure in the world, standing on its node.
#pragma once

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_player.h"

/// Attributes: `figure` and any parameter of its skin, `animation`, `loop`, `speed`, `mirrored`, `color`.
class SkeletonAnimation : public Renderer, public SkeletonPlayer {
 public:
  SkeletonAnimation();

  /// The figure's own colour; `shading` applies on top of it.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  Vec3 BoneWorldPosition(std::string_view bone) const;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;

  Color color_;
};
