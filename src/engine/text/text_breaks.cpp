/*
 * Asks ICU, under its language-neutral root locale, where lines and reader-perceived characters
 * may begin, and turns the answer into one flag per code point. Each breaker is made on first use
 * and kept, and every call gives it a new text, so calls to the same function must not overlap.
 */
#include "engine/text/text_breaks.h"

#include <unicode/brkiter.h>

#include <memory>
#include <stdexcept>

namespace {

using BreakerFactory = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);

std::unique_ptr<icu::BreakIterator> MakeBreaker(BreakerFactory create) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaker(create(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) throw std::runtime_error("ICU has no text boundary rules");
  return breaker;
}

/// For each character, whether the breaker finds a boundary before it.
std::vector<bool> Boundaries(icu::BreakIterator& breaker, std::u32string_view text) {
  const auto units =
      icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
  breaker.setText(units);
  std::vector<bool> boundaries;
  int32_t next = breaker.first();
  // ICU counts in UTF-16 units, of which a character above U+FFFF takes two. Stepping by code
  // point keeps the flags in line with the characters: such a character between two letters gives
  // the units 0, 1 and 3.
  for (int32_t unit = 0; unit < units.length(); unit = units.moveIndex32(unit, 1)) {
    boundaries.push_back(unit == next);
    if (unit == next) next = breaker.next();
  }
  return boundaries;
}

}  // namespace

std::vector<bool> TextBreaks::LineStarts(std::u32string_view text) {
  static const auto breaker = MakeBreaker(&icu::BreakIterator::createLineInstance);
  return Boundaries(*breaker, text);
}

std::vector<bool> TextBreaks::ClusterStarts(std::u32string_view text) {
  static const auto breaker = MakeBreaker(&icu::BreakIterator::createCharacterInstance);
  return Boundaries(*breaker, text);
}
