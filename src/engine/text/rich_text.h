// Turns a text with markup into characters that each know their style.
//
// The tags are <color=#RRGGBB>, <color=red>, <size=30>, <size=80%>, <b>, <i>, <u>, <link=id>, and the pictures
// <sprite name=icon> and <sprite=4>. One left open holds to the end; anything that is not a tag is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

struct CharacterStyle {
  /// Absent: the label's own.
  std::optional<Color> color;
  /// A multiple of the label's font size.
  float scale = 1;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  /// Indexes into `RichText::links` and `RichText::sprites`, or -1.
  int link = -1;
  int sprite = -1;
};

struct TextLink {
  std::string id;
  std::string text;
};

struct RichText {
  /// A sprite takes the place of one character.
  std::u32string characters;
  /// One for each character.
  std::vector<CharacterStyle> styles;
  std::vector<TextLink> links;
  /// Sprite names; <sprite=4> names "text_icon_4".
  std::vector<std::string> sprites;
};

/// Takes any bytes: what is not UTF-8 becomes U+FFFD.
RichText ParseRichText(std::string_view text, float fontSize);
RichText ParsePlainText(std::string_view text);
