#include "base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/strings.h"

namespace {

/// More digits or padding than this is a mistake in a text, not a wish.
constexpr int kMaxWidth = 99;

/// Splits off the sign, so that padding and grouping see digits only.
std::string TakeSign(std::string& number) {
  if (!number.starts_with('-')) return {};
  number.erase(0, 1);
  return number.find_first_not_of("0.") == std::string::npos ? "" : "-";
}

std::size_t WholeDigits(const std::string& number) { return std::min(number.find('.'), number.size()); }

std::string Decorate(std::string number, std::size_t leastDigits, bool grouped) {
  const std::string sign = TakeSign(number);
  if (const std::size_t digits = WholeDigits(number); digits < leastDigits) number.insert(0, leastDigits - digits, '0');
  for (std::size_t at = WholeDigits(number); grouped && at > 3;) number.insert(at -= 3, ",");
  return sign + number;
}

/// Halves round away from zero, as players expect.
template <class Number>
std::string Fixed(Number number, int decimals) {
  if constexpr (std::integral<Number>) {
    return decimals ? fmt::format("{}.{}", number, std::string(decimals, '0')) : fmt::to_string(number);
  } else {
    const long double scale = std::pow(10.0L, decimals);
    const long double asWritten = Strings::Parse<long double>(fmt::to_string(number)).value_or(number);
    return fmt::format("{:.{}f}", std::round(static_cast<double>(asWritten * scale)) / scale, decimals);
  }
}

/// A pattern such as "00", "0.00", "0.#" or "#,##0".
template <class Number>
std::string Pictured(Number number, std::string_view picture) {
  const std::size_t point = std::min(picture.find('.'), picture.size());
  const std::string_view whole = picture.substr(0, point);
  const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));
  std::string text = Fixed(number, std::min<int>(fraction.size(), kMaxWidth));
  for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && text.ends_with('0'); --optional) {
    text.pop_back();
  }
  if (text.ends_with('.')) text.pop_back();
  return Decorate(text, std::ranges::count(whole, '0'), Strings::Contains(whole, ","));
}

template <class Number>
std::string Hexadecimal(Number number, int digits, bool upper) {
  // A negative number shows its two's complement, in 32 bits where it fits them.
  auto bits = static_cast<std::uint64_t>(number);
  if (std::cmp_less(number, 0) && std::in_range<std::int32_t>(number)) bits &= 0xFFFFFFFF;
  return upper ? fmt::format("{:0{}X}", bits, digits) : fmt::format("{:0{}x}", bits, digits);
}

template <class Number>
std::string Styled(Number number, std::string_view style) {
  if (style.empty()) return fmt::to_string(number);
  if (style.find_first_not_of("0#.,") == std::string_view::npos) return Pictured(number, style);

  const auto precision = [&](int fallback) {
    return std::clamp(Strings::Parse<int>(style.substr(1)).value_or(fallback), 0, kMaxWidth);
  };
  switch (style.front()) {
    case 'D':
    case 'd':
      return Decorate(Fixed(number, 0), precision(0), false);
    case 'F':
    case 'f':
      return Decorate(Fixed(number, precision(2)), 0, false);
    case 'N':
    case 'n':
      return Decorate(Fixed(number, precision(2)), 0, true);
    case 'X':
    case 'x':
      if constexpr (std::integral<Number>) return Hexadecimal(number, precision(0), style.front() == 'X');
  }
  return fmt::to_string(number);
}

std::string Styled(const std::string& text, std::string_view) { return text; }
std::string Styled(DateTime time, std::string_view style) {
  return style.empty() ? time.ToString() : time.ToString(style);
}

/// Expands "index[:style]".
std::optional<std::string> Expand(std::string_view placeholder, std::span<const FormatArg> args) {
  const std::size_t colon = placeholder.find(':');
  const auto index = Strings::Parse<std::size_t>(placeholder.substr(0, colon));
  if (!index || *index >= args.size()) return std::nullopt;
  return ToText(args[*index], colon == std::string_view::npos ? "" : placeholder.substr(colon + 1));
}

}  // namespace

std::string ToText(const FormatArg& value, std::string_view style) {
  return std::visit([style](const auto& held) { return Styled(held, style); }, value.value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
  std::string text;
  while (!pattern.empty()) {
    std::size_t taken = 1;
    const std::size_t close = pattern.front() == '{' ? pattern.find('}') : std::string_view::npos;
    if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
      text += pattern.front();
      taken = 2;
    } else if (auto expanded = close == pattern.npos ? std::nullopt : Expand(pattern.substr(1, close - 1), args)) {
      text += *expanded;
      taken = close + 1;
    } else {
      text += pattern.front();
    }
    pattern.remove_prefix(taken);
  }
  return text;
}
