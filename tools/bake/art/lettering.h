// Pictures of emoji and of short texts, taken from the fonts.
#pragma once

#include <optional>
#include <string_view>

#include "bake/art/picture.h"

namespace bake {

/// Trimmed to its paint; nothing if the colour font lacks it.
std::optional<Picture> EmojiPicture(std::string_view emoji);

/// One line in white and in the game's bold face, trimmed to its paint; nothing if the font lacks a character.
std::optional<Picture> TextPicture(std::string_view text);

}  // namespace bake
