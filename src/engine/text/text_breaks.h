// Where Unicode lets a text be divided. Each result has one flag for each character.
#pragma once

#include <string_view>
#include <vector>

namespace TextBreaks {

/// Whether a line may start with the character.
std::vector<bool> LineStarts(std::u32string_view text);
/// False inside what a reader takes for one character, such as a flag or a letter with an accent.
std::vector<bool> ClusterStarts(std::u32string_view text);

}  // namespace TextBreaks
