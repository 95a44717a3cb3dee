/*
 * Reads and writes UTF-8 one character at a time. Next decodes and Append encodes; Decode and
 * Encode loop over them, and Repair, IsValid and the lengths build on those loops. Within walks a
 * text with Next and cuts it where a budget runs out, so a cut falls between characters.
 */
#include "base/utf8.h"

#include <bit>

namespace Utf8 {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

// Surrogates, 0xD800 to 0xDFFF, are no characters of their own, so they are refused in both
// directions.
bool IsCharacter(char32_t c) { return c <= kLastCharacter && (c < 0xD800 || c > 0xDFFF); }
std::size_t BytesOf(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }
std::size_t Units16Of(char32_t c) { return c < 0x10000 ? 1 : 2; }

/// The longest start whose characters cost no more than `budget`; `cost` gets a character and its bytes.
template <class Cost>
std::string_view Within(std::string_view text, std::size_t budget, Cost cost) {
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    const char32_t character = Next(text, position);
    const std::size_t price = cost(character, position - start);
    // Tested before the subtraction, since the unsigned budget would wrap around.
    if (price > budget) return text.substr(0, start);
    budget -= price;
  }
  return text;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  // The leading ones of the first byte give the length: 0xE2 is 11100010, so three bytes.
  const std::size_t length = std::countl_one(lead);
  if (length == 0) return lead;
  // A single leading one marks a continuation byte, which cannot start a character.
  if (length == 1 || length > 4) return kReplacement;

  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // The offending byte is not consumed, so the next call reads it as a possible start.
    if (position == text.size() || (text[position] & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text[position++] & 0x3F);
  }
  // The length test refuses overlong forms: C0 80 decodes to 0, which needs one byte, not two.
  return IsCharacter(character) && BytesOf(character) == length ? character : kReplacement;
}

void Append(std::string& text, char32_t character) {
  if (!IsCharacter(character)) character = kReplacement;
  const std::size_t length = BytesOf(character);
  // The cast to char drops the bits above the eighth: for three bytes 0xF00 >> 3 is 0x1E0, which
  // leaves 0xE0.
  const unsigned lead = length == 1 ? 0 : 0xF00 >> length;
  text += static_cast<char>(lead | character >> 6 * (length - 1));
  for (std::size_t rest = length - 1; rest-- > 0;) text += static_cast<char>(0x80 | (character >> 6 * rest & 0x3F));
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (std::size_t position = 0; position < text.size();) characters += Next(text, position);
  return characters;
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) Append(text, character);
  return text;
}

std::string Repair(std::string_view text) { return Encode(Decode(text)); }
// A U+FFFD properly encoded in the text comes back unchanged, so it counts as valid.
bool IsValid(std::string_view text) { return Repair(text) == text; }

std::size_t Length(std::string_view text) { return Decode(text).size(); }

std::size_t Length16(std::string_view text) {
  std::size_t units = 0;
  for (const char32_t character : Decode(text)) units += Units16Of(character);
  return units;
}

std::string_view FirstUnits16(std::string_view text, std::size_t units) {
  return Within(text, units, [](char32_t character, std::size_t) { return Units16Of(character); });
}

std::string_view FirstBytes(std::string_view text, std::size_t bytes) {
  return Within(text, bytes, [](char32_t, std::size_t length) { return length; });
}

}  // namespace Utf8
