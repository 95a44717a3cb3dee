/*
 * Reads rig XML into a tree of RigElement values and gives typed access to their attributes. Parse
 * checks each tag and attribute against a table of forms while it converts, and each element keeps
 * its file and line so that Fail can name the place later. Parameters in braces stay as written
 * until Dressed fills them in from a skin, so values are to be read from the dressed copy where a
 * skin applies.
 */
#include "engine/skeleton/rig_element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "base/strings.h"

namespace {

// One row of the format: which attributes and child tags an element may have, as lists separated
// by spaces. A tag that appears in a list of children needs a row of its own, since Convert looks
// it up without a check.
struct Form {
  std::string_view tag;
  std::string_view attributes;  ///< "*" for the parameters of a skin.
  std::string_view children;
};

constexpr Form kForms[] = {
    {"Rigs", "", "Rig Figure"},
    {"Figure", "*", ""},
    {"Rig", "name like mix", "Skin Bone Clip Animation"},
    {"Skin", "*", ""},
    {"Bone", "name parent aim at angle scale alpha", "Bone Slot"},
    {"Slot", "sprite if at pivot size fit tint gloss", ""},
    {"Clip", "name like length hold", "Key Event"},
    {"Animation", "name like length hold", "Key Event"},
    {"Key", "bone repeat x y angle scale scaleX scaleY alpha", ""},
    {"Event", "name at", ""},
};

bool Lists(std::string_view list, std::string_view word) {
  // The spaces around both sides make only whole words match: "scale" is found in "angle scale
  // alpha", but "cale" is not.
  return list == "*" || Strings::Contains(fmt::format(" {} ", list), fmt::format(" {} ", word));
}

/// Turns offsets that only grow into line numbers.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  // Counting resumes where the last call stopped, so a whole file is scanned once. An offset
  // smaller than an earlier one would get the later line.
  int At(std::ptrdiff_t offset) {
    for (; counted_ < std::min(offset, std::ssize(text_)); ++counted_) line_ += text_[counted_] == '\n';
    return line_;
  }

 private:
  std::string_view text_;
  std::ptrdiff_t counted_ = 0;
  int line_ = 1;
};

RigElement Convert(pugi::xml_node node, std::string_view allowedTags, const std::string& file, LineCounter& lines) {
  RigElement element{file, lines.At(node.offset_debug()), node.name(), {}, {}};
  // Must come before the lookup of the form: it throws for a tag outside the table, so the search
  // below finds a row.
  if (!Lists(allowedTags, element.tag)) element.Fail(fmt::format("<{}> does not belong here", element.tag));
  const Form& form = *std::ranges::find(kForms, element.tag, &Form::tag);
  for (const pugi::xml_attribute attribute : node.attributes()) {
    if (!Lists(form.attributes, attribute.name())) element.Fail(fmt::format("unknown attribute {}", attribute.name()));
    element.attributes[attribute.name()] = attribute.value();
  }
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) element.children.push_back(Convert(child, form.children, file, lines));
  }
  return element;
}

}  // namespace

// The base class is built first and formats its message from the parameters before they are moved
// into the members.
RigError::RigError(std::string file, int line, std::string fault)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, fault)),
      file(std::move(file)),
      line(line),
      fault(std::move(fault)) {}

RigElement RigElement::Parse(const std::string& file, std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  LineCounter lines(xml);
  if (!result) throw RigError(file, lines.At(result.offset), result.description());
  return Convert(document.document_element(), "Rigs", file, lines);
}

RigElement RigElement::Dressed(const Skin& skin) const {
  RigElement dressed{file, line, tag, attributes, {}};
  // Parameters are tried in order of name, so a value may itself hold the mark of a parameter that
  // sorts later.
  for (auto& [name, text] : dressed.attributes) {
    for (const auto& [parameter, value] : skin) {
      const std::string mark = "{" + parameter + "}";
      // An empty parameter switches off the whole attribute: "wing_{wings}" names no sprite without wings.
      if (Strings::Contains(text, mark)) text = value.empty() ? "" : Strings::Replace(text, mark, value);
    }
    // A brace still present after all replacements belongs to a parameter the skin lacks.
    if (Strings::Contains(text, "{")) Fail(fmt::format("{}=\"{}\" names no parameter of the skin", name, text));
  }
  return dressed;
}

std::string RigElement::Text(const std::string& name, std::string fallback) const {
  const auto found = attributes.find(name);
  return found == attributes.end() || found->second.empty() ? std::move(fallback) : found->second;
}

// Of two numbers the first counts: "2 3" gives 2.
float RigElement::Number(const std::string& name, float fallback) const { return Pair(name, Vec2(fallback)).x; }

Vec2 RigElement::Pair(const std::string& name, Vec2 fallback) const {
  const std::vector<std::string> words = Strings::Words(Text(name));
  if (words.empty()) return fallback;
  // A single word is both the front and the back, so "2" gives (2, 2). The size check catches "1 2
  // 3", where both ends parse.
  const auto x = Strings::Parse<float>(words.front());
  const auto y = Strings::Parse<float>(words.back());
  if (!x || !y || words.size() > 2) Fail(fmt::format("{}=\"{}\" is not one or two numbers", name, Text(name)));
  return {*x, *y};
}

Color RigElement::Colour(const std::string& name) const {
  // A missing or empty colour becomes white, which leaves a tint without effect.
  const std::optional<Color> color = Color::Parse(Text(name, "#fff"));
  if (!color) Fail(fmt::format("{}=\"{}\" is not a colour", name, Text(name)));
  return *color;
}

void RigElement::Fail(std::string fault) const { throw RigError(file, line, std::move(fault)); }
