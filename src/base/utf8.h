// UTF-8 helpers that never split a character. Invalid bytes read as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `position`, which must lie inside the text, and moves past it.
char32_t Next(std::string_view text, std::size_t& position);
void Append(std::string& text, char32_t character);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

bool IsValid(std::string_view text);
/// The text with every invalid byte replaced.
std::string Repair(std::string_view text);

/// In characters.
std::size_t Length(std::string_view text);
/// In 16-bit units, the measure of the game's length limits.
std::size_t Length16(std::string_view text);

/// The longest start of whole characters within the limit.
std::string_view FirstUnits16(std::string_view text, std::size_t units);
std::string_view FirstBytes(std::string_view text, std::size_t bytes);

}  // namespace Utf8
