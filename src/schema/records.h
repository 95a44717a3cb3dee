// What every record of the wire schema offers beyond its generated class: parsing, lookup by name and a text form.
#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Schema {

using Record = google::protobuf::Message;

/// Replaces the record's content. False for malformed bytes, which includes a text field that is not UTF-8; the record
/// is then empty, never half filled.
[[nodiscard]] bool ParseInto(Record& record, std::string_view bytes);

/// As `ParseInto`, but the fields that the schema lacks, at any depth, are dropped: for bytes from a peer whose record
/// is kept or passed on, so that what nothing reads takes no room and goes to nobody. `ParseInto` keeps them, as a
/// reply may carry some on purpose.
[[nodiscard]] bool ParseKnownInto(Record& record, std::string_view bytes);

/// Nothing for malformed bytes. No bytes at all are a valid record with every field at its default.
template <class T>
[[nodiscard]] std::optional<T> Parse(std::string_view bytes) {
  std::optional<T> record(std::in_place);
  if (!ParseInto(*record, bytes)) record.reset();
  return record;
}

/// The name that the outbox stores: "Network.MoveObjectEvent" for a `network::MoveObjectEvent`.
std::string TypeName(const Record& record);

/// An empty record of the type with that `TypeName`, or null when the schema has none.
std::unique_ptr<Record> Create(std::string_view typeName);

/// Null for an unknown type name or malformed bytes.
std::unique_ptr<Record> Parse(std::string_view typeName, std::string_view bytes);

/// The record as one line of JSON for logs: defaults left out, enumeration values under their schema names.
std::string TextForm(const Record& record);

}  // namespace Schema
