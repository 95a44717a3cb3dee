// Little-endian readers and writers of plain values. Bytes are held in a std::string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BytesTool {

// A reader takes its value off the front of `bytes`, and throws std::out_of_range when too few are left.

std::string_view ReadBytes(std::string_view& bytes, size_t count);
uint8_t ReadByte(std::string_view& bytes);
char ReadChar(std::string_view& bytes);
/// Always two characters.
std::string_view ReadChars(std::string_view& bytes);
int16_t ReadInt16(std::string_view& bytes);
int32_t ReadInt32(std::string_view& bytes);
float ReadFloat(std::string_view& bytes);
bool ReadBoolean(std::string_view& bytes);
/// A 32-bit count and that many bytes; a count below 1 is the empty text.
std::string ReadString(std::string_view& bytes);

// A writer appends.

void Write(std::string& bytes, char value);
void Write(std::string& bytes, std::string_view characters);
void Write(std::string& bytes, int16_t value);
void Write(std::string& bytes, int32_t value);
void Write(std::string& bytes, float value);
void WriteBoolean(std::string& bytes, bool value);
void WriteString(std::string& bytes, std::string_view text);

}  // namespace BytesTool
