// Bands along the edges of the screen, over which a dragged object scrolls the map.
#pragma once

#include <optional>

#include "engine/scene/attributes.h"
#include "game/app/game_state.h"

class BoundaryLimit : public Component {
 public:
  /// The middle of the edge whose band is under the pointer, in the interface camera's world.
  static std::optional<Vec3> CheckCanMoveCamer();
  /// States without dragging have no bands.
  void ChangeBoundary(GameState state);

 private:
  void OnAwake() override;

  // Thicknesses at the top, bottom, left and right, in units of the interface.
  Vec4 MainSence{0}, LevelSence{0};
  Vec4 bands_{0};
  BINDINGS(BoundaryLimit, MainSence, LevelSence)
};
