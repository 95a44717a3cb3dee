// Records as the bytes that the store and the wire hold, read and written a field at a time without parsing them: for
// a reply made of large parts of a stored record, handed on as they are stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace WireFields {

/// Tells each field of bytes, records among them, in the order in which they lie, with its number and its value's
/// bytes (after its tag and length); skips the other fields. A field that comes more than once is told each time, and
/// is the values merged. False when the bytes are no record.
[[nodiscard]] bool ForEachBytes(std::string_view record,
                                const std::function<void(int number, std::string_view value)>& field);
/// Appends a number as a field of that number would be written.
void AppendNumber(std::string& record, int number, uint64_t value);
/// Appends a field of bytes, or a record's bytes, with its tag and its length.
void AppendBytes(std::string& record, int number, std::string_view value);

}  // namespace WireFields
