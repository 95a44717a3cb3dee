// Checks of what the player types, and cuts of texts that are too long.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ComUtil {

/// False for the symbols that names and chat refuse.
bool IsValidChar(char32_t addedChar);
bool IsNumberOrLetter(char32_t input);

/// Filters for input fields: each gives the character to insert, or 0 to refuse it.
/// `maxLimit` counts UTF-8 bytes; `limitS` also refuses what `IsValidChar` does.
char32_t OnValidateInput(std::string_view text, char32_t addedChar, int maxLimit, bool limitS);
char32_t OnChatValidateInput(char32_t addedChar);

/// Cuts the text to a length in 16-bit units. A character that is cut in two shows as U+FFFD.
std::string CheckInputStringLenght(std::string_view text, int lenght = 100);
/// The same by UTF-8 bytes.
std::string CutToBytes(std::string_view text, int maxCount);

/// The first blocked word in the text, whatever blanks, punctuation and symbols part its letters; else empty.
std::string CheckWordBlock(std::string_view str);
/// Chat is filtered by rules of its own, so this lets everything pass.
inline std::string CheckChatMsg(std::string_view str) { return std::string(str); }

/// The name of a placeholder member, which is empty at any length.
inline std::string GetRandomString(int /*length*/) { return ""; }
/// Drawn from `custom` and the chosen digits, lower-case letters, upper-case letters and symbols.
std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe, std::string_view custom);

}  // namespace ComUtil

namespace IntegerExtend {

constexpr int Int16ToInt32(std::uint16_t value) { return value; }
inline std::vector<int> ToInt32Array(std::span<const std::uint16_t> values) { return {values.begin(), values.end()}; }

}  // namespace IntegerExtend
