/*
 * Parses markup in one pass from left to right: a recognised tag changes the current style, and
 * other text is decoded and appended with a copy of that style. Colours and sizes nest on stacks,
 * while bold, italic, underline and link are single values that one closing tag ends. Characters
 * and styles grow together, so an index into one fits the other.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/strings.h"
#include "base/utf8.h"

namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;
constexpr size_t kLongestTag = 2048;
/// Players write markup into chat too, so a size has bounds.
constexpr float kSmallestScale = 0.25f;
constexpr float kLargestScale = 4;

/// Softer than the pure colours of these names, which are hard to read on the game's light panels.
constexpr std::array<std::pair<std::string_view, Color>, 3> kSoftColors{{
    {"red", Color::FromHex(0xE3423A)},
    {"green", Color::FromHex(0x3FA52B)},
    {"blue", Color::FromHex(0x2F7FE0)},
}};

std::string_view Unquote(std::string_view value) {
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ParseTagColor(std::string_view value) {
  for (const auto& [name, color] : kSoftColors) {
    if (name == value) return color;
  }
  return Color::Parse(value);
}

std::optional<float> ParseScale(std::string_view value, float fontSize) {
  const bool percent = value.ends_with('%');
  if (percent) value.remove_suffix(1);
  const std::optional<int> number = Strings::Parse<int>(value);
  if (!number || *number <= 0) return std::nullopt;
  return std::clamp(static_cast<float>(*number) / (percent ? 100 : fontSize), kSmallestScale, kLargestScale);
}

// The result tells whether the tag was valid. A value that could not be read leaves the stack as
// it was.
template <class T>
bool Push(std::vector<T>& stack, const std::optional<T>& value) {
  if (value) stack.push_back(*value);
  return value.has_value();
}

// A closing tag without an opening one is still swallowed, but changes nothing.
template <class T>
void Pop(std::vector<T>& stack) {
  if (!stack.empty()) stack.pop_back();
}

class Parser {
 public:
  explicit Parser(float fontSize) : fontSize_(fontSize) {}

  RichText Parse(std::string_view text) && {
    while (!text.empty()) {
      size_t taken = TakeTag(text);
      if (taken == 0) {
        // A refused tag leaves its '<' in front, so the search starts behind it. At least one byte
        // is taken each time, which ends the loop: "1 < 2 <b>" gives the texts "1 " and "< 2 ",
        // then the tag.
        taken = std::min(text.find('<', 1), text.size());
        AddText(text.substr(0, taken));
      }
      text.remove_prefix(taken);
    }
    return std::move(result_);
  }

 private:
  /// Returns the length of the tag that the text starts with, or 0.
  size_t TakeTag(std::string_view text) {
    if (text.front() != '<') return 0;
    // Stopping at a second '<' refuses the first and gives the second its own try. A tag whose '>'
    // is not within the first 2048 bytes counts as text.
    const size_t end = text.substr(0, kLongestTag).find_first_of("<>", 1);
    if (end == std::string_view::npos || text[end] != '>') return 0;
    const std::string_view tag = text.substr(1, end - 1);
    return (tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag)) ? end + 1 : 0;
  }

  bool Open(std::string_view tag) {
    if (bool* flag = FlagOf(tag)) return *flag = true;
    const size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = Unquote(tag.substr(equals + 1));

    if (name == "color") return Push(colors_, ParseTagColor(value));
    if (name == "size") return Push(scales_, ParseScale(value, fontSize_));
    if (name == "link") {
      // The index is read before the push, so it is that of the new entry. A link opened inside
      // another replaces it, and one closing tag then ends linking altogether.
      style_.link = static_cast<int>(result_.links.size());
      result_.links.push_back({.id = std::string(value), .text = {}});
    } else if (name == "sprite name") {
      AddSprite(std::string(value));
    } else if (name == "sprite" && Strings::Parse<int>(value)) {
      // The number is only checked; the name is built from the value as written.
      AddSprite("text_icon_" + std::string(value));
    } else {
      return false;
    }
    return true;
  }

  bool Close(std::string_view name) {
    if (bool* flag = FlagOf(name)) {
      *flag = false;
    } else if (name == "color") {
      Pop(colors_);
    } else if (name == "size") {
      Pop(scales_);
    } else if (name == "link") {
      style_.link = -1;
    } else {
      return false;
    }
    return true;
  }

  bool* FlagOf(std::string_view name) {
    if (name == "b") return &style_.bold;
    if (name == "i") return &style_.italic;
    return name == "u" ? &style_.underline : nullptr;
  }

  void AddText(std::string_view text) {
    // Only written text is collected here. A sprite inside a link carries the link in its style
    // but adds nothing to the link's text.
    if (style_.link >= 0) result_.links[style_.link].text += text;
    Add(Utf8::Decode(text));
  }

  void AddSprite(std::string name) {
    Add({&kObjectReplacement, 1});
    // Only the one character just added gets the sprite; style_ keeps -1, so the text that follows
    // is unaffected.
    result_.styles.back().sprite = static_cast<int>(result_.sprites.size());
    result_.sprites.push_back(std::move(name));
  }

  void Add(std::u32string_view characters) {
    style_.color = colors_.empty() ? std::nullopt : std::optional(colors_.back());
    style_.scale = scales_.empty() ? 1 : scales_.back();
    result_.characters += characters;
    // Fills just the new entries, so earlier characters keep the style they were added with.
    result_.styles.resize(result_.characters.size(), style_);
  }

  float fontSize_;
  CharacterStyle style_;
  std::vector<Color> colors_;
  std::vector<float> scales_;
  RichText result_;
};

}  // namespace

RichText ParseRichText(std::string_view text, float fontSize) { return Parser(fontSize).Parse(text); }

RichText ParsePlainText(std::string_view text) {
  RichText plain;
  plain.characters = Utf8::Decode(text);
  plain.styles.resize(plain.characters.size());
  return plain;
}
