/*
 * Turns text into colours and colours into text or packed bytes. Parse tries the name table for
 * text without a leading '#', and otherwise reads hex digits whose number decides the layout.
 * ToHex and Packed share one rounding from channel to byte.
 */
#include "base/color.h"

#include <charconv>
#include <utility>

#include "base/format.h"
#include "base/geometry.h"
#include "base/strings.h"

namespace {

constexpr std::pair<std::string_view, Color> kNamed[] = {
    {"white", Colors::kWhite},
    {"black", Colors::kBlack},
    {"grey", Colors::kGrey},
    {"red", Colors::kRed},
    {"green", Colors::kGreen},
    {"blue", Colors::kBlue},
    {"yellow", Colors::kYellow},
    {"clear", Colors::kClear},
    {"orange", Color::FromHex(0xFFA500)},
    {"purple", Color::FromHex(0xA020F0)},
};

// Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
std::uint32_t ToByte(float channel) { return TruncToInt(Clamp01(channel) * 255 + 0.5f); }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) {
    for (const auto& [name, color] : kNamed) {
      if (Strings::EqualsIgnoringCase(name, text)) return color;
    }
    return std::nullopt;
  }
  text.remove_prefix(1);
  std::uint32_t bits = 0;
  // The digits must reach the end of the text. An empty rest passes here, as does a number too
  // long to fit, and the length checks below refuse both.
  if (std::from_chars(text.data(), text.data() + text.size(), bits, 16).ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  // Times 17 doubles a hex digit: a is 10, and 170 is aa.
  if (text.size() == 3) return FromBytes((bits >> 8) * 17, (bits >> 4 & 15) * 17, (bits & 15) * 17);
  if (text.size() == 4)
    return FromBytes((bits >> 12) * 17, (bits >> 8 & 15) * 17, (bits >> 4 & 15) * 17, (bits & 15) * 17);
  if (text.size() == 6) return FromHex(bits);
  // Alpha is the lowest byte, so it is shifted out before the rest is read as rrggbb.
  if (text.size() == 8) return FromHex(bits >> 8).WithAlpha((bits & 255) / 255.f);
  return std::nullopt;
}

std::string Color::ToHex() const { return Format("#{0:x2}{1:x2}{2:x2}", ToByte(r), ToByte(g), ToByte(b)); }

std::uint32_t Color::Packed() const { return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16 | ToByte(a) << 24; }
