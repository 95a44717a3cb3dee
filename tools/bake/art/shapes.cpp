/*
 * Rebuilds an element tree as SVG text with its attributes expanded and their shorthands resolved.
 * ShapeMarkup starts the recursive Markup, which sends every attribute through Scope::Expand and
 * then AttributeMarkup. That order lets a parameter hold a gradient or a translucent colour. The
 * whole recursion shares one definitions string: DefineGradient appends to it, while the attribute
 * keeps only a reference.
 */
#include "bake/art/shapes.h"

#include <fmt/format.h>

#include <stdexcept>

#include "bake/context.h"

namespace bake {
namespace {

const std::set<std::string_view> kElements = {"g",        "defs",           "path",           "rect",
                                              "circle",   "ellipse",        "polygon",        "line",
                                              "polyline", "linearGradient", "radialGradient", "stop"};
const std::set<std::string_view> kGradientPlaces = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

/// Defines the gradient "[across|radial] colour colour..." in `definitions` and returns the reference to it.
std::string DefineGradient(const std::string& shorthand, std::string& definitions) {
  std::vector<std::string> colors = Words(shorthand);
  // Without a leading word the first entry is a colour: "#fff #000" runs down, "across #fff #000"
  // runs across. The shorthand must hold at least one word, which AttributeMarkup's tests ensure.
  const std::string kind = colors[0].starts_with('#') ? "down" : colors[0];
  if (kind != "down") colors.erase(colors.begin());
  // A single colour would make the offsets below divide by zero.
  if (colors.size() < 2) throw std::invalid_argument("a gradient needs two colours");

  std::string stops;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Rgba color = ParseColor(colors[i]);
    // The float 1.f keeps this from being an integer division: three colours get the offsets 0,
    // 0.5 and 1.
    stops += fmt::format(R"(<stop offset="{}" stop-color="{}" stop-opacity="{}"/>)", i / (colors.size() - 1.f),
                         RgbText(color), color.a);
  }
  // The digest can start with a digit, which an XML id may not, hence the letter.
  const std::string id = "g" + Digest(shorthand);
  if (kind == "radial") {
    definitions += fmt::format(R"(<radialGradient id="{}" cx="50%" cy="50%" r="50%">{}</radialGradient>)", id, stops);
  } else {
    const std::string_view end = kind == "across" ? R"(x2="100%" y2="0%")" : R"(x2="0%" y2="100%")";
    definitions += fmt::format(R"(<linearGradient id="{}" x1="0%" y1="0%" {}>{}</linearGradient>)", id, end, stops);
  }
  return fmt::format("url(#{})", id);
}

std::string AttributeMarkup(pugi::xml_node shape, std::string_view name, std::string value, std::string& definitions) {
  if (name == "fill" || name == "stroke" || name == "stop-color") {
    // A value that starts with a hash is a plain colour until a second word makes it a gradient.
    const bool isGradient = value.starts_with("radial ") || value.starts_with("across ") ||
                            (value.starts_with('#') && Words(value).size() > 1);
    if (isGradient) {
      value = DefineGradient(value, definitions);
    } else if (const Rgba color = value.starts_with('#') ? ParseColor(value) : Rgba(1); color.a < 1) {
      // The suffix is cut at the dash: "stop-color" gives "stop-opacity", while "fill" has no dash
      // and stays whole.
      return fmt::format(R"( {}="{}" {}-opacity="{}")", name, RgbText(color), name.substr(0, name.find('-')), color.a);
    } else if (value.starts_with('#')) {
      value = RgbText(color);
    }
  }
  // The rasteriser reads a gradient's bare fractions as lengths.
  const bool isFraction = std::string_view(shape.name()).ends_with("Gradient") && kGradientPlaces.contains(name) &&
                          shape.attribute("gradientUnits").value() != std::string_view("userSpaceOnUse") &&
                          !value.ends_with('%');
  // 0.25 becomes 25%; anything but a plain number throws in ParseNumber.
  if (isFraction) value = fmt::format("{}%", ParseNumber(value) * 100);
  return fmt::format(R"( {}="{}")", name, value);
}

std::string Markup(pugi::xml_node shape, Scope& scope, std::string& definitions) {
  // Text and comments are dropped.
  if (shape.type() != pugi::node_element) return {};
  if (!kElements.contains(shape.name())) throw std::invalid_argument(fmt::format("<{}> cannot be drawn", shape.name()));
  std::string markup = fmt::format("<{}", shape.name());
  for (const pugi::xml_attribute attribute : shape.attributes()) {
    markup += AttributeMarkup(shape, attribute.name(), scope.Expand(attribute.value()), definitions);
  }
  markup += '>';
  for (const pugi::xml_node child : shape.children()) markup += Markup(child, scope, definitions);
  return fmt::format("{}</{}>", markup, shape.name());
}

}  // namespace

std::string ShapeMarkup(pugi::xml_node shape, Scope& scope) {
  std::string definitions;
  const std::string markup = Markup(shape, scope, definitions);
  // The definitions are complete only once Markup has returned. They go ahead of the shapes that
  // refer to them.
  return definitions + markup;
}

}  // namespace bake
