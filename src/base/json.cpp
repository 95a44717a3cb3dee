#include "base/json.h"

#include <fmt/format.h>

#include <cmath>
#include <ranges>

#include "base/json_form.h"
#include "base/strings.h"

namespace {

template <class T>
T Narrow(int64_t value) {
  if (!std::in_range<T>(value)) throw JsonError(fmt::format("{} is out of range", value));
  return static_cast<T>(value);
}

void AppendQuoted(std::string& text, std::string_view value) {
  constexpr std::string_view kSpecial = "\"\\\n\r\t";
  constexpr std::string_view kEscaped = "\"\\nrt";
  text += '"';
  for (const char c : value) {
    if (const size_t index = kSpecial.find(c); index != std::string_view::npos) {
      text += '\\';
      text += kEscaped[index];
    } else if (static_cast<unsigned char>(c) < ' ') {
      text += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      text += c;
    }
  }
  text += '"';
}

}  // namespace

JsonError JsonError::Inside(std::string_view member) const { return JsonError(fmt::format("{}: {}", member, what())); }
JsonError JsonError::Inside(size_t index) const { return Inside(fmt::format("[{}]", index)); }

Json::Json() = default;
Json::Json(bool value) : value_(value) {}
Json::Json(int value) : value_(int64_t{value}) {}
Json::Json(uint32_t value) : value_(int64_t{value}) {}
Json::Json(int64_t value) : value_(value) {}
// Through its shortest text, so that 0.35f is written as 0.35 and not with the digits that widening adds.
Json::Json(float value) : value_(Strings::Parse<double>(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : value_(value) {}
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(std::string_view value) : value_(std::string(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// The other value may be a part of this one, as in json = json["data"].
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  auto taken = std::move(other.value_);
  value_ = std::move(taken);
  return *this;
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::string Json::Dump() const {
  std::string text;
  AppendTo(text);
  return text;
}

void Json::AppendTo(std::string& text) const {
  if (IsNull()) {
    text += "null";
  } else if (IsBool()) {
    text += AsBool() ? "true" : "false";
  } else if (IsInteger()) {
    text += std::to_string(AsInt64());
  } else if (IsNumber()) {
    // JSON has no infinity, and a null in its place would make the whole record unreadable.
    text += fmt::format("{}", std::isfinite(AsDouble()) ? AsDouble() : 0.0);
  } else if (IsString()) {
    AppendQuoted(text, AsString());
  } else if (IsArray()) {
    text += '[';
    for (const char* separator = ""; const Json& item : AsArray()) {
      text += std::exchange(separator, ",");
      item.AppendTo(text);
    }
    text += ']';
  } else {
    text += '{';
    for (const char* separator = ""; const auto& [name, value] : AsObject()) {
      text += std::exchange(separator, ",");
      AppendQuoted(text, name);
      text += ':';
      value.AppendTo(text);
    }
    text += '}';
  }
}

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(value_); }
bool Json::IsBool() const { return std::holds_alternative<bool>(value_); }
bool Json::IsInteger() const { return std::holds_alternative<int64_t>(value_); }
bool Json::IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
bool Json::IsString() const { return std::holds_alternative<std::string>(value_); }
bool Json::IsArray() const { return std::holds_alternative<Array>(value_); }
bool Json::IsObject() const { return std::holds_alternative<Object>(value_); }

template <class T>
const T& Json::As(std::string_view expected) const {
  if (const T* value = std::get_if<T>(&value_)) return *value;
  // The kind only: the value may be a token, and errors are logged.
  constexpr const char* kKinds[] = {"null",     "a boolean", "an integer", "a fraction",
                                    "a string", "an array",  "an object"};
  throw JsonError(fmt::format("expected {}, found {}", expected, kKinds[value_.index()]));
}

bool Json::AsBool() const { return As<bool>("a boolean"); }
int Json::AsInt() const { return Narrow<int>(AsInt64()); }
int64_t Json::AsInt64() const { return As<int64_t>("an integer"); }
float Json::AsFloat() const { return static_cast<float>(AsDouble()); }
double Json::AsDouble() const { return IsInteger() ? static_cast<double>(AsInt64()) : As<double>("a number"); }
const std::string& Json::AsString() const { return As<std::string>("a string"); }
const Json::Array& Json::AsArray() const { return As<Array>("an array"); }
const Json::Object& Json::AsObject() const { return As<Object>("an object"); }

const Json* Json::Find(std::string_view name) const {
  const Object* members = std::get_if<Object>(&value_);
  if (!members) return nullptr;
  for (const Member& member : std::views::reverse(*members)) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
  static const Json kNull;
  const Json* member = Find(name);
  return member ? *member : kNull;
}

Json& Json::Set(std::string_view name, Json value) {
  if (IsNull()) value_ = Object{};
  if (const Json* member = Find(name)) {
    *const_cast<Json*>(member) = std::move(value);
  } else {
    const_cast<Object&>(AsObject()).push_back({std::string(name), std::move(value)});
  }
  return *this;
}

Json& Json::Add(Json item) {
  if (IsNull()) value_ = Array{};
  const_cast<Array&>(AsArray()).push_back(std::move(item));
  return *this;
}

bool Json::operator==(const Json& other) const { return Dump() == other.Dump(); }

void ReadJson(const Json& json, bool& value) { value = json.AsBool(); }
void ReadJson(const Json& json, int& value) { value = json.AsInt(); }
void ReadJson(const Json& json, uint32_t& value) { value = Narrow<uint32_t>(json.AsInt64()); }
void ReadJson(const Json& json, int64_t& value) { value = json.AsInt64(); }
void ReadJson(const Json& json, float& value) { value = json.AsFloat(); }
void ReadJson(const Json& json, double& value) { value = json.AsDouble(); }
void ReadJson(const Json& json, std::string& value) { value = json.IsNull() ? std::string() : json.AsString(); }
void ReadJson(const Json& json, Json& value) { value = json; }

void ReadJson(const Json& json, NullableText& value) {
  value = NullableText();
  if (!json.IsNull()) value = json.AsString();
}

void WriteJson(Json& json, const bool& value) { json = value; }
void WriteJson(Json& json, const int& value) { json = value; }
void WriteJson(Json& json, const uint32_t& value) { json = value; }
void WriteJson(Json& json, const int64_t& value) { json = value; }
void WriteJson(Json& json, const float& value) { json = value; }
void WriteJson(Json& json, const double& value) { json = value; }
void WriteJson(Json& json, const std::string& value) { json = value; }
void WriteJson(Json& json, const Json& value) { json = value; }
void WriteJson(Json& json, const NullableText& value) { json = value.IsNull() ? Json() : Json(std::string(value)); }

void ReadJsonKey(const std::string& name, std::string& key) { key = name; }

void ReadJsonKey(const std::string& name, int& key) {
  const std::optional<int> number = Strings::Parse<int>(name);
  if (!number) throw JsonError(fmt::format("the key \"{}\" is not an integer", name));
  key = *number;
}

std::string WriteJsonKey(const std::string& key) { return key; }
std::string WriteJsonKey(int key) { return std::to_string(key); }

int JsonForm::ReadEnum(const Json& json, std::span<const EnumName> names) {
  if (json.IsNumber()) return json.AsInt();
  const std::string& text = json.AsString();
  for (const auto& [name, value] : names) {
    if (name == text) return value;
  }
  if (const std::optional<int> number = Strings::Parse<int>(text)) return *number;
  throw JsonError(fmt::format("\"{}\" names no value", text));
}

Json JsonForm::WriteEnum(int value, std::span<const EnumName> names) {
  for (const EnumName& entry : names) {
    if (entry.value == value) return entry.name;
  }
  return std::to_string(value);
}
