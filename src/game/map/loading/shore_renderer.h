// The beach, the surf and the shallows around all the land of a map.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/map/tiles/tile_scene_object_renderer.h"

/// One renderer for the whole coast, so that a piece of land needs no parts for it. It lies below the land's own
/// renderer. Attributes: `sprite`, a rounded white cell, and the colours `shallows`, `surf` and `sand`.
class ShoreRenderer : public Renderer {
 public:
  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnAwake() override;
  void FindCoast();
  void DrawBand(DrawList& list, Color color, float scale) const;

  Handle<TileSceneObjectRenderer> land_;
  Ref<Sprite> sprite_;
  Color shallows_, surf_, sand_;
  /// The centres of the cells that touch the sea, in the node's space.
  std::vector<Vec2> coast_;
  Rect bounds_;
  bool stale_ = true;
};
