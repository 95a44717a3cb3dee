/*
 * Reads words, numbers, pairs and colours from text, and fills parameters into it. The parsers
 * accept a word only as a whole and throw on leftovers. Scope::Expand looks up a parameter and
 * passes any arithmetic to Adjust, which returns text again, so the same parsers can read the
 * result.
 */
#include "bake/art/values.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

constexpr float kByteMax = 255;

std::string AdjustColor(Rgba color, char operation, float amount) {
  if (operation == '*') {
    color.a *= amount;
  } else {
    // Black plus 50 percent is halfway to white, "#808080ff". Alpha is kept, and RgbText clamps
    // what an amount beyond 100 overshoots.
    color = glm::mix(color, Rgba(glm::vec3(operation == '+' ? 1 : 0), color.a), amount / 100);
  }
  return fmt::format("{}{:02x}", RgbText(color), std::lround(glm::clamp(color.a, 0.f, 1.f) * kByteMax));
}

// Works word by word, so "10 20" times 2 gives "20 40", and each colour of a list is changed. A
// word such as "radial" throws in ParseNumber.
std::string Adjust(std::string_view value, char operation, float amount) {
  std::vector<std::string> words = Words(value);
  for (std::string& word : words) {
    if (word.starts_with('#')) {
      word = AdjustColor(ParseColor(word), operation, amount);
    } else {
      const float number = ParseNumber(word);
      word = fmt::to_string(operation == '*' ? number * amount : operation == '+' ? number + amount : number - amount);
    }
  }
  return fmt::to_string(fmt::join(words, " "));
}

}  // namespace

std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  return {std::istream_iterator<std::string>(stream), {}};
}

float ParseNumber(std::string_view word) {
  float number = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
  if (error != std::errc() || end != word.end()) throw std::invalid_argument(fmt::format("'{}' is no number", word));
  return number;
}

glm::vec2 ParsePair(std::string_view text) {
  const std::vector<std::string> words = Words(text);
  if (words.empty() || words.size() > 2)
    throw std::invalid_argument(fmt::format("'{}' is not one or two numbers", text));
  // With one word, front and back are the same: "4" gives (4, 4).
  return {ParseNumber(words.front()), ParseNumber(words.back())};
}

Rgba ParseColor(std::string_view word) {
  // For an empty word this wraps around, but the test for '#' then fails first.
  const std::size_t digits = word.size() - 1;
  const bool isColor = word.starts_with('#') && (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
                       word.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
  if (!isColor) throw std::invalid_argument(fmt::format("'{}' is no colour", word));
  const std::size_t width = digits <= 4 ? 1 : 2;
  Rgba color(1);
  for (std::size_t channel = 0; channel < digits / width; ++channel) {
    const int level = std::stoi(std::string(word.substr(1 + channel * width, width)), nullptr, 16);
    // A single digit is divided by 15, so "f" and "ff" both give 1. Without alpha digits the
    // fourth channel keeps its initial 1.
    color[static_cast<int>(channel)] = level / (width == 1 ? 15 : kByteMax);
  }
  return color;
}

std::string RgbText(Rgba color) {
  // The conversion to int truncates, so the added half rounds: 0.5 becomes 128.
  const glm::ivec4 bytes(glm::clamp(color, 0.f, 1.f) * kByteMax + 0.5f);
  return fmt::format("#{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b);
}

std::string Scope::Expand(std::string_view text) {
  const std::size_t open = text.find('{');
  // Without an opening brace this search starts at npos and finds nothing, so one test covers both
  // braces.
  const std::size_t close = text.find('}', open);
  if (close == std::string_view::npos) return std::string(text);

  const std::string_view inner = text.substr(open + 1, close - open - 1);
  const std::size_t sign = inner.find_first_of("+-*");
  const std::string name(inner.substr(0, sign));
  const auto found = values.find(name);
  if (found == values.end()) throw std::invalid_argument(fmt::format("there is no parameter '{}'", name));
  used.insert(name);
  const std::string value = sign == std::string_view::npos
                                ? found->second
                                : Adjust(found->second, inner[sign], ParseNumber(inner.substr(sign + 1)));
  // Only the text after the closing brace is expanded further; braces inside a parameter's value
  // stay as they are.
  return fmt::format("{}{}{}", text.substr(0, open), value, Expand(text.substr(close + 1)));
}

}  // namespace bake
