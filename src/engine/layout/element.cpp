/*
 * Parses XML with pugixml and copies it into a tree of `Element`s that no longer depends on the
 * document. `Parse` loads the text, and `Convert` walks it recursively, keeping elements and their
 * attributes and dropping text between them. Each element carries its place, which `Fail` puts
 * before its messages.
 */
#include "engine/layout/element.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/debug.h"

namespace {

constexpr std::string_view kPlaceAttribute = "_at";

struct Source {
  std::string_view name;
  std::string_view text;

  std::string PlaceOf(std::ptrdiff_t offset) const {
    return Format("{0}:{1}", name, std::ranges::count(text.substr(0, offset), '\n') + 1);
  }
};

Element Convert(pugi::xml_node node, const Source& source) {
  Element element{node.name()};
  for (const pugi::xml_attribute attribute : node.attributes()) element.Set(attribute.name(), attribute.value());
  // Taken out, not just read, so that the record does not pass for an attribute of the layout.
  const auto recorded = element.Take(kPlaceAttribute);
  element.place = recorded ? *recorded : source.PlaceOf(node.offset_debug());
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) element.children.push_back(Convert(child, source));
  }
  return element;
}

}  // namespace

std::optional<Element> Element::Parse(std::string_view xml, std::string_view name) {
  const Source source{name, xml};
  pugi::xml_document document;
  if (const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size()); !result) {
    Element{.place = source.PlaceOf(result.offset)}.Fail(result.description());
    return std::nullopt;
  }
  return Convert(document.document_element(), source);
}

// The view points into the attribute's value and holds only until the attributes change.
std::string_view Element::Get(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attributes::List::value_type::first);
  return found == attributes.end() ? std::string_view() : found->second;
}

void Element::Set(std::string_view name, std::string value) {
  // Keeps names unique: the last value wins, and the attribute moves to the end of the list.
  Take(name);
  attributes.emplace_back(name, std::move(value));
}

std::optional<std::string> Element::Take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attributes::List::value_type::first);
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

void Element::Fail(std::string_view message) const { Debug::LogE(Format("{0}: {1}", place, message), "Layout"); }
