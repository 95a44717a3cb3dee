// The settings that a layout file gives one node, and the binding of a component's fields by name.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/strings.h"
#include "engine/scene/node.h"

/// The text forms of values. Overload it beside any other type that layouts should be able to give.
/// Vectors are numbers apart by blanks: one number fills every axis, and a `Vec3` given two keeps its z.
bool ParseAttribute(std::string_view text, bool& value);
bool ParseAttribute(std::string_view text, int& value);
bool ParseAttribute(std::string_view text, float& value);
bool ParseAttribute(std::string_view text, std::string& value);
bool ParseAttribute(std::string_view text, Vec2& value);
bool ParseAttribute(std::string_view text, Vec3& value);
bool ParseAttribute(std::string_view text, Vec4& value);
bool ParseAttribute(std::string_view text, Color& value);

/// An enumeration by its number.
template <class Enum>
  requires std::is_enum_v<Enum>
bool ParseAttribute(std::string_view text, Enum& value) {
  const std::optional<int> number = Strings::Parse<int>(text);
  if (number) value = static_cast<Enum>(*number);
  return number.has_value();
}

/// A list of values apart by blanks, or by semicolons if there are any.
template <class T>
bool ParseAttribute(std::string_view text, std::vector<T>& values) {
  values.clear();
  for (const std::string& piece : Strings::Contains(text, ";") ? Strings::Split(text, ';') : Strings::Words(text)) {
    if (!ParseAttribute(Strings::Trim(piece), values.emplace_back())) return false;
  }
  return true;
}

/// All components of a node read from the same attributes. One that none of them reads is reported as an error.
class Attributes {
 public:
  using List = std::vector<std::pair<std::string, std::string>>;

  /// `place` is the "file:line" that errors name.
  Attributes(Node& node, std::string place, List values);

  std::optional<std::string_view> Find(std::string_view name);
  bool Has(std::string_view name) const;
  /// Logs an error with the file and line.
  void Fail(std::string_view message) const;
  /// Logs a warning with the file and line, of what works but is likely not meant.
  void Warn(std::string_view message) const;
  void ReportUnread() const;

  /// Each `Read` leaves the value alone and gives false if the attribute is absent or malformed.
  template <class T>
  bool Read(std::string_view name, T& value) {
    const auto text = Find(name);
    return text && Check(ParseAttribute(*text, value), name, *text);
  }
  /// `choices` names the enumeration's values from 0 on.
  template <class Enum>
  bool Read(std::string_view name, Enum& value, std::initializer_list<std::string_view> choices) {
    const std::optional<int> choice = ReadChoice(name, choices);
    if (choice) value = static_cast<Enum>(*choice);
    return choice.has_value();
  }
  /// The attribute names a node: "." for this one, a path, or the nearest of that name below or around this one.
  /// An empty attribute leaves the handle empty on purpose.
  template <class T>
  bool Read(std::string_view name, Handle<T>& value) {
    const auto text = Find(name);
    if (text && !text->empty()) Take(name, FindAround(*text), value);
    return text.has_value();
  }
  /// The attribute lists nodes, apart by blanks.
  template <class T>
  bool Read(std::string_view name, std::vector<Handle<T>>& values) {
    const auto text = Find(name);
    if (!text) return false;
    values.clear();
    for (const std::string& word : Strings::Words(*text)) Take(name, FindAround(word), values.emplace_back());
    return true;
  }

  /// Called by `BINDINGS`; `names` is the fields' names apart by commas.
  template <class... Fields>
  void BindAll(std::string_view names, Fields&... fields) {
    bound_ = true;
    (Bind(TakeName(names), fields), ...);
  }
  /// The first node of the field's name at or below this one, in any case: where a field that no attribute names is
  /// bound. Each node that it finds is told to the check of `OnFoundByName`.
  Handle<Node> FindByName(std::string_view field) const;
  using FoundByName = std::function<void(std::string_view field, const Node& found)>;
  void OnFoundByName(FoundByName check) { onFoundByName_ = std::move(check); }

  /// Logs how many fields the binding of one component filled that were empty, and which, then starts anew.
  /// Says nothing for a component that binds no fields.
  void ReportBound();

 private:
  template <class T>
  void Bind(std::string_view name, T& value) {
    Read(name, value);
  }
  template <class T>
  void Bind(std::string_view name, Handle<T>& value) {
    if (!Read(name, value)) Take(name, FindByName(name), value);
  }
  template <class T>
  void Bind(std::string_view name, std::vector<Handle<T>>& values) {
    const bool empty = values.empty();
    if (!Read(name, values)) {
      values.clear();
      for (const Handle<Node>& item : FindItems(name)) Take(name, item, values.emplace_back(), false);
    }
    if (empty && !values.empty()) RecordBound(name, typeid(T), true);
  }

  /// A field that finds nothing keeps its value; `record` lists it if it was empty.
  template <class T>
  void Take(std::string_view field, const Handle<Node>& node, Handle<T>& value, bool record = true) {
    Handle<T> found;
    if constexpr (std::is_same_v<T, Node>) {
      found = node;
    } else if (node) {
      found = node->GetComponent<T>();
    }
    if (!found) return ReportUnbound(field, node, typeid(T));
    if (record && !value) RecordBound(field, typeid(T), false);
    value = found;
  }

  std::string_view TakeName(std::string_view& names) const;
  void RecordBound(std::string_view field, const std::type_info& type, bool list);
  bool Check(bool parsed, std::string_view name, std::string_view text) const;
  std::optional<int> ReadChoice(std::string_view name, std::initializer_list<std::string_view> choices);
  Handle<Node> FindAround(std::string_view name) const;
  std::vector<Handle<Node>> FindItems(std::string_view field) const;
  void ReportUnbound(std::string_view field, const Handle<Node>& node, const std::type_info& wanted) const;

  Handle<Node> node_;
  std::string place_;
  List values_;
  std::vector<bool> read_;
  bool bound_ = false;
  std::vector<std::string> filled_;
  FoundByName onFoundByName_;
};

/// Ends the search of `BINDINGS` for a base class that has bindings of its own.
template <class Asker>
Component* BoundBase(Component*, Asker*);

/// Lists the fields that a layout fills, as the last line of a component class; a base class's are filled too.
///  - `Handle<T> x`: the first node named x at or below this one (any case), or its component `T`.
///  - `std::vector<Handle<T>> xs`: the children of the node named xs.
///  - Any other type: the attribute x, if there is one.
/// An attribute of a handle's name, `x="other"`, names the node instead; `x=""` leaves it empty. Unbound is an error.
#define BINDINGS(Class, ...)                                                                \
 public:                                                                                    \
  template <class Asker>                                                                    \
  friend std::enable_if_t<!std::is_same_v<Asker, Class>, Class*> BoundBase(Class*, Asker*); \
  void BindFields(Attributes& attributes) override {                                        \
    std::remove_pointer_t<decltype(BoundBase(this, this))>::BindFields(attributes);         \
    attributes.BindAll(#__VA_ARGS__, __VA_ARGS__);                                          \
  }
