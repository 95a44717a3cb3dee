// The values of a recipe's attributes: numbers, colours and {parameters}. A bad one throws std::invalid_argument.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bake/art/picture.h"

namespace bake {

using Attributes = std::map<std::string, std::string>;

std::vector<std::string> Words(std::string_view text);
float ParseNumber(std::string_view word);
/// "x y", or one number for both.
glm::vec2 ParsePair(std::string_view text);
/// #rgb, #rgba, #rrggbb or #rrggbbaa.
Rgba ParseColor(std::string_view word);
/// #rrggbb, without the alpha.
std::string RgbText(Rgba color);

/// The parameters that a part of a recipe can see.
struct Scope {
  Attributes values;
  std::set<std::string> used;

  /// Replaces {name}, and {name+n}, {name-n} and {name*n}: arithmetic on a number; on a colour n percent lighter,
  /// n percent darker, and its alpha times n.
  std::string Expand(std::string_view text);
};

}  // namespace bake
