/*
 * Gives a label on a map object its sprite and sorts it by the size of the object's square.
 */
#include "game/hud/sprite_label.h"

#include "engine/render/sprite_renderer.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(SpriteLabel)

void SpriteLabel::Init(std::string_view iconName, std::string_view atlasName) {
  GetNode()
      .GetComponentInChildren<SpriteRenderer>(Inactive::Include)
      ->SetSprite(SpriteAtlasUtil::LoadSprite(iconName, atlasName));
}

void SpriteLabel::SetLayer(int cellCount, std::string_view layerName, int baseOrder) {
  constexpr int kLongestSide = 4;
  constexpr int kOrdersPerRow = 10;
  const int side = RoundToInt(std::sqrt(cellCount));
  // Only 1, 4, 9 and 16 cells pass. For 8 the root rounds to 3, but 3 * 3 is not 8, so the sorting
  // stays as it was.
  if (side < 1 || side > kLongestSide || side * side != cellCount) return;
  const auto sprite = GetNode().GetComponentInChildren<SpriteRenderer>(Inactive::Include);
  sprite->SetSortingLayer(layerName);
  // With 9 cells and a base of 100 the order is 100 + 30 - 1 = 129.
  sprite->SetSortingOrder(baseOrder + side * kOrdersPerRow - 1);
}
