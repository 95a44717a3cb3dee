#include "server/chat/line_limits.h"

#include "base/utf8.h"
#include "tables/game_constants.h"

namespace LineLimits {
namespace {

constexpr std::string_view kMask = "***";
/// A masked word has at least one character, of at least one byte.
constexpr size_t kMaskGrowth = kMask.size() - 1;

size_t MasksIn(std::string_view content) {
  size_t masks = 0;
  for (size_t at = content.find(kMask); at != std::string_view::npos; at = content.find(kMask, at + kMask.size())) {
    ++masks;
  }
  return masks;
}

}  // namespace

bool Fits(std::string_view content) {
  const size_t inputBytes = static_cast<size_t>(ConstValue(GameConst::kChatMessageLength));
  // The cheap tests first, so that a long line is never walked.
  if (content.size() <= std::min(inputBytes, kSentCharacters)) return true;
  if (content.size() > inputBytes * kMask.size()) return false;  // even if it were all masks
  const size_t growth = MasksIn(content) * kMaskGrowth;
  return content.size() <= inputBytes + growth && Utf8::Length16(content) <= kSentCharacters + growth;
}

bool NoteFits(std::string_view content) {
  constexpr size_t kNoteCharacters = 60;
  constexpr size_t kMostBytesPerCharacter = 4;
  return content.size() <= kNoteCharacters * kMostBytesPerCharacter;
}

}  // namespace LineLimits
