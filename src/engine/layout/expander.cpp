/*
 * Turns a layout's elements into plain ones by carrying out repeats, conditions, parameters,
 * styles, slots and templates. `Expand` handles the repeat and `ExpandOnce` the rest of one
 * element; a template's use goes on to `Instantiate`, which sends the template's root through
 * `Expand` again with a new scope. A use's children are expanded in the scope where they were
 * written, before the template's slots take them. Definitions must be in place before the
 * expansion that needs them, as names are looked up on the way.
 */
#include "engine/layout/expander.h"

#include <algorithm>

#include "base/format.h"

/// What the elements inside one template, or one repeat, can refer to.
struct Expander::Scope {
  std::map<std::string, std::string, std::less<>> parameters;
  std::vector<std::string> enclosingTemplates;
  std::vector<Element>* slotted = nullptr;  ///< The children of the template's use that no slot has taken yet.
  std::vector<int> templateUses;            ///< Which use of a template this is, within those around it.
  int* uses = nullptr;                      ///< How many uses of templates the layout has had so far.

  bool IsInside(std::string_view name) const { return std::ranges::count(enclosingTemplates, name) > 0; }

  std::string Substitute(std::string_view text) const {
    std::string result(text);
    if (!Strings::Contains(text, "{")) return result;
    // Parameters go in by order of name, and the result is searched again for the names that
    // follow: with a="{b}" and b="x", "{a}" becomes "{b}" and then "x". Braces around an unknown
    // name stay.
    for (const auto& [name, value] : parameters) result = Strings::Replace(result, '{' + name + '}', value);
    return result;
  }
};

namespace {

constexpr int kMaxStyleDepth = 8;

bool IsTrue(std::string_view text) { return !text.empty() && text != "false" && text != "0"; }
bool ListsComponents(std::string_view attribute) { return attribute == "script" || attribute == "with"; }

Element* FindNamed(Element& parent, std::string_view name) {
  // Depth first, so the first match in the order of the text wins. The parent itself is not
  // considered.
  for (Element& child : parent.children) {
    if (child.Get("name") == name) return &child;
    if (Element* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

void Override(Element& element, std::string_view name, const std::string& value) {
  // Component lists grow instead of being replaced: "Shadow" overridden with "Outline" gives
  // "Shadow Outline".
  element.Set(name, ListsComponents(name) ? Format("{0} {1}", element.Get(name), value) : value);
}

/// Carries out the attributes of the form "child.attribute". Renaming comes last, as the others use the old name.
void OverrideDescendants(Element& root, const Element& use) {
  for (const bool renaming : {false, true}) {
    for (const auto& [name, value] : use.attributes) {
      // The first dot divides the name, so "label.a.b" sets "a.b" on the element named "label".
      const std::size_t dot = name.find('.');
      if (dot == std::string::npos || name.ends_with(".name") != renaming) continue;
      if (Element* target = FindNamed(root, name.substr(0, dot))) {
        Override(*target, name.substr(dot + 1), value);
      } else {
        use.Fail(Format("{0} has no element for '{1}'", use.tag, name));
      }
    }
  }
}

void FillSlot(std::string_view slot, std::vector<Element>& waiting, std::vector<Element>& results) {
  std::vector<Element> others;
  for (Element& child : waiting) {
    // A child without the attribute counts as belonging to the slot with the empty name.
    const bool belongs = child.Get("slot") == slot;
    if (belongs) child.Take("slot");
    (belongs ? results : others).push_back(std::move(child));
  }
  // What was taken is gone from the list, so a second slot of the same name finds nothing.
  waiting = std::move(others);
}

}  // namespace

bool Expander::Define(const Element& definition) {
  if (definition.tag != "Style" && definition.tag != "Template") return false;
  auto& known = definition.tag == "Style" ? styles_ : templates_;
  // A later definition of the same name replaces the earlier one.
  known.insert_or_assign(std::string(definition.Get("name")), definition);
  return true;
}

std::vector<Element> Expander::Expand(const Element& element) const {
  std::vector<Element> results;
  int uses = 0;
  Expand(element, Scope{.uses = &uses}, results);
  return results;
}

void Expander::Expand(const Element& element, const Scope& scope, std::vector<Element>& results) const {
  if (element.Get("repeat").empty()) return ExpandOnce(element, scope, results);

  const auto count = Strings::Parse<int>(scope.Substitute(element.Get("repeat")));
  if (!count) return element.Fail("repeat needs a number");
  // The copy still shares the list of slotted children and the counter of uses, as both are
  // pointers. Zero or a negative count yields no element.
  Scope inner = scope;
  for (int i = 0; i < *count; ++i) {
    inner.parameters["i"] = ToText(i);
    inner.parameters["n"] = ToText(i + 1);
    ExpandOnce(element, inner, results);
  }
}

void Expander::ExpandOnce(const Element& source, const Scope& scope, std::vector<Element>& results) const {
  Element element{source.tag, source.place, {}, {}, scope.templateUses};
  for (const auto& [name, written] : source.attributes) {
    std::string value = scope.Substitute(written);
    if (name == "if" || name == "unless") {
      // With if="0" the value is false where true is wanted, and the element goes with all its
      // children; unless="0" keeps it.
      if (IsTrue(value) != (name == "if")) return;
    } else if (name != "repeat" && (written.empty() || !value.empty())) {
      // An attribute whose parameters leave it empty is dropped, so that a style or template can
      // still supply it. One written as empty is kept.
      element.Set(name, std::move(value));
    }
  }
  if (element.tag == "Slot") {
    if (!scope.slotted) return element.Fail("a Slot belongs in a Template");
    return FillSlot(element.Get("name"), *scope.slotted, results);
  }

  const bool isUse = element.tag == "Use";
  if (isUse) element.tag = element.Take("template").value_or("");
  // Inside a template, its own name means the plain element. This also ends the recursion when two
  // templates use each other.
  const bool isOwnName = scope.IsInside(element.tag);
  // The styles asked for come before the one named after the tag, since what is set first wins.
  ApplyStyles(element, element.Take("style").value_or(""));
  if (!isOwnName && styles_.contains(element.tag)) ApplyStyles(element, element.tag);

  for (const Element& child : source.children) Expand(child, scope, element.children);
  if (const auto definition = isOwnName ? std::nullopt : FindTemplate(element.tag, isUse)) {
    Instantiate(*definition, std::move(element), scope, results);
  } else {
    results.push_back(std::move(element));
  }
}

void Expander::ApplyStyles(Element& element, std::string_view names, int depth) const {
  // Only what is still unset is filled in, so the styles go from the last to the first.
  const std::vector<std::string> list = Strings::Words(names);
  for (auto name = list.rbegin(); name != list.rend(); ++name) {
    const auto style = styles_.find(*name);
    // The depth limit is what stops a style that includes itself.
    if (style == styles_.end() || depth > kMaxStyleDepth) {
      element.Fail(Format("there is no style '{0}', or it includes itself", *name));
      continue;
    }
    for (const auto& [attribute, value] : style->second.attributes) {
      if (attribute == "name" || attribute == "style") continue;
      const std::optional<std::string> own = element.Take(attribute);
      // The style's value goes in first and the element's own over it, which keeps the own value,
      // or for component lists puts the style's components in front. With style="A B", B therefore
      // wins over A.
      element.Set(attribute, value);
      if (own) Override(element, attribute, *own);
    }
    ApplyStyles(element, style->second.Get("style"), depth + 1);
  }
}

std::optional<Element> Expander::FindTemplate(std::string_view name, bool orLayout) const {
  if (const auto found = templates_.find(name); found != templates_.end()) return found->second;
  const std::optional<Element> layout = orLayout ? findLayout_(name) : std::nullopt;
  if (!layout) return std::nullopt;
  // Wrapped as a template without parameters, a layout can be instantiated like any other.
  return Element{"Template", layout->place, {}, {*layout}};
}

void Expander::Instantiate(const Element& definition, Element use, const Scope& outer,
                           std::vector<Element>& results) const {
  if (definition.children.size() != 1) return definition.Fail("a Template needs exactly one root element");

  // Starts without the outer parameters, whose values are already filled into the use. `use` must
  // outlive the expansion, because the scope points at its children.
  Scope scope{{}, outer.enclosingTemplates, &use.children, outer.templateUses, outer.uses};
  scope.enclosingTemplates.push_back(use.tag);
  // The first use in a layout gets {1}, a use in that template's text {1, 2}, and the layout's
  // next use {3}.
  scope.templateUses.push_back(++*scope.uses);
  for (const auto& [name, fallback] : definition.attributes) {
    // Parameters are taken out of the use, so what remains are overrides for the root and its
    // descendants.
    if (name != "name") scope.parameters[name] = use.Take(name).value_or(fallback);
  }

  // The root's overrides come before its expansion, since it may be a template itself and take them as parameters.
  Element root = definition.children.front();
  root.place = use.place;
  for (const auto& [name, value] : use.attributes) {
    if (!Strings::Contains(name, ".")) Override(root, name, value);
  }
  const std::size_t first = results.size();
  Expand(root, scope, results);
  // The root's own condition or a repeat of zero can leave nothing to override or fill.
  if (results.size() == first) return;
  // A root that the use names is the use's node, written by the text around the use.
  if (!use.Get("name").empty() || Strings::Contains(definition.children.front().Get("name"), "{"))
    results[first].templateUses = outer.templateUses;

  // Done before the unclaimed children join the root, so that these overrides cannot reach them.
  OverrideDescendants(results[first], use);
  FillSlot("", use.children, results[first].children);
  for (const Element& child : use.children) child.Fail(Format("{0} has no slot '{1}'", use.tag, child.Get("slot")));
}
