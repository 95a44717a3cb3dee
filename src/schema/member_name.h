// The short names under which logs and analytics show the schema's enumeration values.
#pragma once

#include <google/protobuf/generated_enum_reflection.h>

#include <string>

namespace Schema {

/// The value's name without its enumeration's name in front, each run of capitals cut to one: `StatusRPCError` gives
/// "Rpcerror", `ChannelType360` gives "_360". A number that the enumeration does not name gives its digits.
std::string MemberName(const google::protobuf::EnumDescriptor& enumeration, int number);

template <class Enum>
  requires google::protobuf::is_proto_enum<Enum>::value
std::string MemberName(Enum value) {
  return MemberName(*google::protobuf::GetEnumDescriptor<Enum>(), value);
}

}  // namespace Schema
