// Gives a struct or an enumeration its JSON form from one list of names. For source files only.
//
//   struct Visit { int userId = 0; std::string name; };
//   JSON_FORM(Visit, userId, name)
//
// The macro stands in the type's own namespace. If other files convert the type too, its header says
// DECLARE_JSON_FORM(Visit). Members are written in the order listed and read in any order; unknown members are
// skipped, absent ones keep their default, and of a repeated one the last counts.
#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <span>

#include "base/json.h"

#define JSON_FORM(Type, ...)                                                                            \
  JSON_MEMBERS(Type, __VA_ARGS__)                                                                       \
  [[maybe_unused]] void ReadJson(const Json& json, Type& value) { JsonForm::ReadMembers(json, value); } \
  [[maybe_unused]] void WriteJson(Json& json, const Type& value) { json = JsonForm::WriteMembers(value); }

/// Only the list, for a type whose hand-written ReadJson and WriteJson add to ReadMembers and WriteMembers.
#define JSON_MEMBERS(Type, ...) BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))

/// Written by name; a value without a name as its number in quotes. Read from either, or from a number.
#define JSON_ENUM_FORM(Type, ...)                                                    \
  BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)                                             \
  [[maybe_unused]] void ReadJson(const Json& json, Type& value) {                    \
    value = static_cast<Type>(JsonForm::ReadEnum(json, JsonForm::kEnumNames<Type>)); \
  }                                                                                  \
  [[maybe_unused]] void WriteJson(Json& json, const Type& value) {                   \
    json = JsonForm::WriteEnum(static_cast<int>(value), JsonForm::kEnumNames<Type>); \
  }

namespace JsonForm {

template <class T>
void ReadMember(const Json& object, std::string_view name, T& member) {
  const Json* value = object.Find(name);
  if (!value) return;
  try {
    ReadJson(*value, member);
  } catch (const JsonError& error) {
    throw error.Inside(name);
  }
}

/// For a derived member: its value has no effect, but must still have its form.
template <class T>
void DropMember(const Json& object, std::string_view name) {
  T dropped{};
  ReadMember(object, name, dropped);
}

template <class T>
void WriteMember(Json::Object& object, const char* name, const T& member) {
  object.push_back({name, ToJsonValue(member)});
}

template <class T>
using MembersOf = boost::describe::describe_members<T, boost::describe::mod_public>;

template <class T>
void ReadMembers(const Json& json, T& record) {
  json.AsObject();  // throws for any other kind
  [&]<template <class...> class List, class... Member>(List<Member...>) {
    (ReadMember(json, Member::name, record.*Member::pointer), ...);
  }(MembersOf<T>{});
}

/// The listed members, after any that the caller has written.
template <class T>
Json::Object WriteMembers(const T& record, Json::Object object = {}) {
  [&]<template <class...> class List, class... Member>(List<Member...>) {
    (WriteMember(object, Member::name, record.*Member::pointer), ...);
  }(MembersOf<T>{});
  return object;
}

struct EnumName {
  std::string_view name;
  int value;
};

template <class E>
inline constexpr auto kEnumNames = []<template <class...> class List, class... Value>(List<Value...>) {
  return std::array{EnumName{Value::name, static_cast<int>(Value::value)}...};
}(boost::describe::describe_enumerators<E>{});

int ReadEnum(const Json& json, std::span<const EnumName> names);
Json WriteEnum(int value, std::span<const EnumName> names);

}  // namespace JsonForm
