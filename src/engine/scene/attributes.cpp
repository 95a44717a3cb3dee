/*
 * Turns a node's attribute texts into typed values and finds the nodes that a component's fields
 * refer to. `Find` looks a text up and marks it in `read_`, so `ReportUnread` belongs after the
 * last component has read; earlier, it would report what a later one still uses. A handle field
 * tries its attribute first and the node tree second. Fields that were empty and got filled leave
 * lines in `filled_` until `ReportBound` clears them for the next component.
 */
#include "engine/scene/attributes.h"

#include <algorithm>
#include <utility>

#include "base/debug.h"
#include "base/type_name.h"

namespace {

template <class T>
bool Assign(const std::optional<T>& parsed, T& value) {
  if (parsed) value = *parsed;
  return parsed.has_value();
}

// Writes to `value` only once the count of numbers fits, so a refused text leaves it untouched.
// For a `Vec3`, "5" becomes 5 5 5, "1 2" sets x and y, and four numbers are refused.
template <class Vector>
bool ParseVector(std::string_view text, Vector& value, int leastAxes) {
  std::vector<float> numbers;
  if (!ParseAttribute(text, numbers)) return false;
  if (numbers.size() == 1) numbers.assign(Vector::length(), float{numbers[0]});
  const int axes = static_cast<int>(numbers.size());
  if (axes < leastAxes || axes > Vector::length()) return false;
  for (int axis = 0; axis < axes; ++axis) value[axis] = numbers[axis];
  return true;
}

}  // namespace

bool ParseAttribute(std::string_view text, bool& value) {
  if (text != "true" && text != "false") return false;
  value = text == "true";
  return true;
}

bool ParseAttribute(std::string_view text, std::string& value) {
  value = text;
  return true;
}

bool ParseAttribute(std::string_view text, int& value) { return Assign(Strings::Parse<int>(text), value); }
bool ParseAttribute(std::string_view text, float& value) { return Assign(Strings::Parse<float>(text), value); }
bool ParseAttribute(std::string_view text, Color& value) { return Assign(Color::Parse(text), value); }
bool ParseAttribute(std::string_view text, Vec2& value) { return ParseVector(text, value, 2); }
bool ParseAttribute(std::string_view text, Vec3& value) { return ParseVector(text, value, 2); }
bool ParseAttribute(std::string_view text, Vec4& value) { return ParseVector(text, value, 4); }

// `read_` is sized from the member, since the parameter has been moved from by then. This needs
// `values_` to stay declared before `read_`.
Attributes::Attributes(Node& node, std::string place, List values)
    : node_(node), place_(std::move(place)), values_(std::move(values)), read_(values_.size()) {}

std::optional<std::string_view> Attributes::Find(std::string_view name) {
  const auto found = std::ranges::find(values_, name, &List::value_type::first);
  if (found == values_.end()) return std::nullopt;
  // Marked before anyone parses the text, so a malformed value is reported by `Check` and not a
  // second time as unknown.
  read_[found - values_.begin()] = true;
  return found->second;
}

// Does not mark the attribute as read: one that is only asked for here still turns up in
// `ReportUnread`.
bool Attributes::Has(std::string_view name) const {
  return std::ranges::find(values_, name, &List::value_type::first) != values_.end();
}

void Attributes::Fail(std::string_view message) const {
  Debug::LogE(Format("{0}: {1}: {2}", place_, node_->Name(), message), "Layout");
}

void Attributes::Warn(std::string_view message) const {
  Debug::LogW(Format("{0}: {1}: {2}", place_, node_->Name(), message), "Layout");
}

void Attributes::ReportUnread() const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (!read_[i]) Fail(Format("nothing here knows the attribute '{0}'", values_[i].first));
  }
}

std::string_view Attributes::TakeName(std::string_view& names) const {
  const std::string_view name = names.substr(0, names.find(','));
  // The comma goes too. The last name has none, so the minimum keeps the cut inside the view: "a,
  // b" leaves " b", and that leaves nothing.
  names.remove_prefix(std::min(name.size() + 1, names.size()));
  // A field without a name is then looked for like any other, and is reported as not found.
  if (Strings::Trim(name).empty()) Debug::LogI("挂载的脚本未赋值");
  return Strings::Trim(name);
}

void Attributes::RecordBound(std::string_view field, const std::type_info& type, bool list) {
  if (type == typeid(Node) && !list) {
    filled_.push_back(Format("Type:{0} Name:<color=blue>{1}</color>", TypeName(type), field));
  } else {
    filled_.push_back(Format("Type:{0}{1}  Name:<color=green>{2}</color>", TypeName(type), list ? "[]" : "", field));
  }
}

void Attributes::ReportBound() {
  if (std::exchange(bound_, false)) {
    Debug::LogI(Format("赋值列表数：{0}\n", filled_.size()));
    for (const std::string& line : filled_) Debug::LogI(line + "\n");
  }
  filled_.clear();
}

bool Attributes::Check(bool parsed, std::string_view name, std::string_view text) const {
  if (!parsed) Fail(Format("'{0}' is no value for {1}", text, name));
  return parsed;
}

std::optional<int> Attributes::ReadChoice(std::string_view name, std::initializer_list<std::string_view> choices) {
  const auto text = Find(name);
  if (!text) return std::nullopt;
  const auto choice = std::ranges::find(choices, *text);
  if (!Check(choice != choices.end(), name, *text)) return std::nullopt;
  // The position is the enumeration's number: with the choices "left" and "right", the text
  // "right" gives 1.
  return static_cast<int>(choice - choices.begin());
}

Handle<Node> Attributes::FindAround(std::string_view name) const {
  if (name == ".") return node_;
  const std::size_t slash = name.find('/');
  // Climbs from this node to the root and searches the whole subtree at each step. For
  // "panel/icon", "panel" is matched in any case at any depth, then "icon" exactly among its
  // children; if that fails, the search goes on one level up.
  for (Handle<Node> around = node_; around; around = around->Parent()) {
    Handle<Node> found = around->FindDescendant(name.substr(0, slash));
    if (found && slash != std::string_view::npos) found = found->Find(name.substr(slash + 1));
    if (found) return found;
  }
  return {};
}

Handle<Node> Attributes::FindByName(std::string_view field) const {
  const Handle<Node> found = node_->FindDescendant(field);
  if (found && onFoundByName_) onFoundByName_(field, *found);
  return found;
}

std::vector<Handle<Node>> Attributes::FindItems(std::string_view field) const {
  if (const Handle<Node> holder = FindByName(field)) return holder->Children();
  // The empty handle selects the message for a name that no node has. A holder without children is
  // no error and gives an empty list.
  ReportUnbound(field, {}, typeid(Node));
  return {};
}

void Attributes::ReportUnbound(std::string_view field, const Handle<Node>& node, const std::type_info& wanted) const {
  Fail(node ? Format("请注意，这个变量没有赋值！！这个变量:[{0}]1.有对应的Node,但是没有想要的组件：{1}", field,
                     TypeName(wanted))
            : Format("请注意，这个变量没有赋值(不存在此名字的Object)！！这个变量:[{0}]", field));
}
