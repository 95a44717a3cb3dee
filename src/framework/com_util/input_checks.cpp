/*
 * Filters characters as they are typed, cuts finished texts to a length, looks for blocked words
 * and draws random strings. The input filters answer with the character itself or 0, and the chat
 * rule is one of the steps of the general one. The two cutting functions differ only in their unit
 * of length and share `MarkCut` for the ending. Nothing here keeps state between calls.
 */
#include "framework/com_util/input_checks.h"

#include <unicode/uchar.h>

#include <cstring>
#include <random>

#include "base/strings.h"
#include "base/utf8.h"
#include "platform/crypto.h"
#include "tables/table_data_mgr.h"

namespace ComUtil {
namespace {

// Symbols that are not listed, such as `#`, `-` and `_`, pass, and so do spaces.
constexpr std::u32string_view InvalidCustomChars = U"'\"~`@$%^&*()+=><|{}/\\:;";

/// What the blocked-word check strips before it looks: any punctuation, separator or symbol, as the pattern
/// "\\p{P}|\\p{Z}|\\p{S}|&" matches it.
bool wordBlockFilterRegex(char32_t character) {
  // The macro turns the character's category into a single bit, so one mask covers all three
  // groups. `&` is itself punctuation and needs no test of its own.
  return (U_GET_GC_MASK(static_cast<UChar32>(character)) & (U_GC_P_MASK | U_GC_Z_MASK | U_GC_S_MASK)) != 0;
}

std::string MarkCut(std::string_view wholeCharacters, bool cutInside) {
  std::string text(wholeCharacters);
  if (cutInside) Utf8::Append(text, Utf8::kReplacement);
  return text;
}

}  // namespace

bool IsValidChar(char32_t addedChar) { return InvalidCustomChars.find(addedChar) == std::u32string_view::npos; }

bool IsNumberOrLetter(char32_t input) {
  return (input >= '0' && input <= '9') || (input >= 'A' && input <= 'Z') || (input >= 'a' && input <= 'z');
}

char32_t OnValidateInput(std::string_view text, char32_t addedChar, int maxLimit, bool limitS) {
  // Counts the new character by its encoded size. With 4 bytes of text and a limit of 6, a 3-byte
  // character is refused and a 2-byte one still fits.
  if (std::ssize(text) + std::ssize(Utf8::Encode({&addedChar, 1})) > maxLimit) return 0;
  return limitS ? OnChatValidateInput(addedChar) : addedChar;
}

char32_t OnChatValidateInput(char32_t addedChar) { return IsValidChar(addedChar) ? addedChar : 0; }

std::string CheckInputStringLenght(std::string_view text, int lenght) {
  const std::size_t limit = std::max(lenght, 0);
  const std::string_view kept = Utf8::FirstUnits16(text, limit);
  // A kept part shorter than the limit means that the next character did not fit whole. Cutting
  // "a😀" to 2 units keeps "a", and as 1 < 2 the mark follows; cutting "abc" to 2 fills the limit
  // exactly and gets none.
  return MarkCut(kept, kept != text && Utf8::Length16(kept) < limit);
}

std::string CutToBytes(std::string_view text, int maxCount) {
  const std::size_t limit = std::max(maxCount, 0);
  const std::string_view kept = Utf8::FirstBytes(text, limit);
  return MarkCut(kept, kept != text && kept.size() < limit);
}

// Returns the word as the table spells it. If several occur, the table's order decides, not their
// place in the text.
std::string CheckWordBlock(std::string_view str) {
  std::u32string characters = Utf8::Decode(str);
  std::erase_if(characters, wordBlockFilterRegex);
  const std::string letters = Utf8::Encode(characters);
  for (const auto& row : TableDataMgr::GetAllWordBlockListTableData()) {
    const std::string& word = row->content;
    // An empty row would be found in any text, and returning it would look like a text without
    // blocked words.
    if (!word.empty() && Strings::Contains(letters, word)) return word;
  }
  return "";
}

// Repeated characters are kept and weigh more: with "00" as `custom` and digits on, `0` holds 3 of
// the 12 places. A length of zero or less gives an empty text.
std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe, std::string_view custom) {
  std::u32string alphabet = Utf8::Decode(custom);
  if (useNum) alphabet += U"0123456789";
  if (useLow) alphabet += U"abcdefghijklmnopqrstuvwxyz";
  if (useUpp) alphabet += U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (useSpe) alphabet += U"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  // Must come before the distribution, because `size() - 1` wraps round for an empty alphabet.
  if (alphabet.empty()) return "";

  std::uint32_t seed = 0;
  std::memcpy(&seed, Crypto::RandomBytes(sizeof seed).data(), sizeof seed);
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (int i = 0; i < length; ++i) Utf8::Append(text, alphabet[pick(generator)]);
  return text;
}

}  // namespace ComUtil
