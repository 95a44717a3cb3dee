#include "game/pvp/hud/battle_texts.h"

#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "ui/sprite_atlas_util.h"

namespace BattleTexts {

std::string Trophies(int change) { return fmt::format("{:+}", change); }

std::string Percent(float rate) { return fmt::format("{}%", static_cast<int>(rate * 100)); }

void ShowStars(std::span<const Handle<Image>> stars, int won) {
  // A star that has been won, and one that has not yet.
  const Ref<Sprite> brightStar = SpriteAtlasUtil::LoadSprite("icon_star3");
  const Ref<Sprite> faintStar = SpriteAtlasUtil::LoadSprite("icon_star4");
  for (int i = 0; i < std::ssize(stars); ++i) stars[i]->SetSprite(i < won ? brightStar : faintStar);
}

}  // namespace BattleTexts
