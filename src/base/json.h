// JSON text: a light value that keeps the order of members, and the conversion of records and containers.
//
//   Json answer = Json::Parse(body);                        // throws JsonError
//   if (answer["code"].AsInt() == 0) Use(answer["data"]["token"].AsString());
//   std::string text = ToJson(articles);
//   auto articles = TryFromJson<std::vector<Article>>(text);
//
// To give a struct of your own a JSON form, see json_form.h.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/json_fwd.h"
#include "base/nullable.h"
#include "base/ordered_map.h"
#include "base/ref.h"

/// The text is not JSON, or a value does not have the form that its reader expects.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  /// The same fault, as seen from the object or array that holds the value.
  JsonError Inside(std::string_view member) const;
  JsonError Inside(size_t index) const;
};

class Json {
 public:
  struct Member;
  using Array = std::vector<Json>;
  using Object = std::vector<Member>;

  Json();
  Json(bool value);
  Json(int value);
  Json(uint32_t value);
  Json(int64_t value);
  Json(float value);
  Json(double value);
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array items);
  /// Json::Object{{"code", 0}, {"data", "text"}}
  Json(Object members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  /// The text, with no blanks or line breaks.
  std::string Dump() const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsInteger() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  // These throw JsonError when the value is of another kind or does not fit.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Object& AsObject() const;

  /// The last member of that name; none when there is no such member or this is not an object.
  const Json* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  /// Like Find, with null in place of none, so that lookups chain.
  const Json& operator[](std::string_view name) const;

  /// Replaces or appends a member. Null becomes an object first.
  Json& Set(std::string_view name, Json value);
  /// Appends an element. Null becomes an array first.
  Json& Add(Json item);

  /// Same text, so the order of members counts.
  bool operator==(const Json& other) const;

 private:
  template <class T>
  const T& As(std::string_view expected) const;
  void AppendTo(std::string& text) const;

  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

struct Json::Member {
  std::string name;
  Json value;
};

// A type has a JSON form when ReadJson and WriteJson are overloaded for it. Null reads into a plain text, list or
// dictionary as empty; the types of nullable.h, std::optional and Ref remember it and write it back.

DECLARE_JSON_FORM(bool);
DECLARE_JSON_FORM(int);
DECLARE_JSON_FORM(uint32_t);
DECLARE_JSON_FORM(int64_t);
DECLARE_JSON_FORM(float);
DECLARE_JSON_FORM(double);
DECLARE_JSON_FORM(std::string);
DECLARE_JSON_FORM(NullableText);
DECLARE_JSON_FORM(Json);

template <class T>
void ReadJson(const Json& json, std::optional<T>& value) {
  value.reset();
  if (!json.IsNull()) ReadJson(json, value.emplace());
}

template <class T>
void WriteJson(Json& json, const std::optional<T>& value) {
  json = Json();
  if (value) WriteJson(json, *value);
}

template <class T>
void ReadJson(const Json& json, Ref<T>& value) {
  value = {};
  if (json.IsNull()) return;
  auto record = MakeRef<std::remove_const_t<T>>();
  ReadJson(json, *record);
  value = std::move(record);
}

template <class T>
void WriteJson(Json& json, const Ref<T>& value) {
  json = Json();
  if (value) WriteJson(json, *value);
}

template <class T>
void ReadJson(const Json& json, std::vector<T>& list) {
  list.clear();
  if (json.IsNull()) return;
  const Json::Array& items = json.AsArray();
  list.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      ReadJson(items[i], list[i]);
    } catch (const JsonError& error) {
      throw error.Inside(i);
    }
  }
}

template <class T>
void WriteJson(Json& json, const std::vector<T>& list) {
  Json::Array items(list.size());
  for (size_t i = 0; i < list.size(); ++i) WriteJson(items[i], list[i]);
  json = std::move(items);
}

template <class T>
void ReadJson(const Json& json, NullableList<T>& list) {
  list = NullableList<T>();
  if (json.IsNull()) return;
  std::vector<T> items;
  ReadJson(json, items);
  list = std::move(items);
}

template <class T>
void WriteJson(Json& json, const NullableList<T>& list) {
  json = Json();
  if (!list.IsNull()) WriteJson(json, static_cast<const std::vector<T>&>(list));
}

/// Dictionary keys are member names: texts as they are, integers in decimal.
void ReadJsonKey(const std::string& name, std::string& key);
void ReadJsonKey(const std::string& name, int& key);
std::string WriteJsonKey(const std::string& key);
std::string WriteJsonKey(int key);

template <class K, class V>
void ReadJson(const Json& json, OrderedMap<K, V>& dictionary) {
  dictionary = {};
  if (json.IsNull()) return;
  for (const auto& [name, value] : json.AsObject()) {
    K key{};
    ReadJsonKey(name, key);
    try {
      ReadJson(value, dictionary[key] = V{});
    } catch (const JsonError& error) {
      throw error.Inside(name);
    }
  }
}

template <class K, class V>
void WriteJson(Json& json, const OrderedMap<K, V>& dictionary) {
  Json::Object members;
  for (const auto& [key, value] : dictionary) {
    members.push_back({WriteJsonKey(key), Json()});
    WriteJson(members.back().value, value);
  }
  json = std::move(members);
}

template <class T>
Json ToJsonValue(const T& value) {
  Json json;
  WriteJson(json, value);
  return json;
}

template <class T>
std::string ToJson(const T& value) {
  return ToJsonValue(value).Dump();
}

/// Throws JsonError, whose text names the member at fault.
template <class T>
T FromJsonValue(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

/// Throws JsonError, whose text names the member at fault.
template <class T>
T FromJson(std::string_view text) {
  return FromJsonValue<T>(Json::Parse(text));
}

/// None when the text, which may be empty, is not the JSON form of a T.
template <class T>
std::optional<T> TryFromJson(std::string_view text) {
  try {
    return FromJson<T>(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}
