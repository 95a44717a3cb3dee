#include "game/pvp/hud/battle_texts.h"

#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "ui/sprite_atlas_util.h"

namespace BattleTexts {

std::string Trophies(int change) { return fmt::format("{:+}", change); }

std::string Percent(float rate) { return fmt::format("{}%", static_cast<int>(rate * 100)); }

void ShowStars(std::span<const Handle<Image>> stars, int won) {
  for (int i = 0; i < std::ssize(stars); ++i) {
    stars[i]->SetSprite(SpriteAtlasUtil::LoadSprite(i < won ? "icon_star3" : "icon_star4"));
  }
}

}  // namespace BattleTexts
