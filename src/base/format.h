// The composite formatter: "{0}/{1}", "{0:D8}", "{0:x8}", "{0:N0}", "{0:F2}", "{0:0.00}", "{0:yyyy-MM-dd}".
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/date_time.h"

/// One argument of `Format`: a number, flag, text, date, or anything with a `ToString()` member or `ToString(value)`.
/// An enumeration without a `ToString(value)` prints as its number.
struct FormatArg {
  std::variant<std::int64_t, std::uint64_t, float, double, DateTime, std::string> value;

  template <class T>
    requires(!std::same_as<T, FormatArg>)
  FormatArg(const T& argument) : value(Convert(argument)) {}

 private:
  template <class T>
  static auto Convert(const T& argument) {
    if constexpr (std::same_as<T, bool>) {
      return std::string(argument ? "True" : "False");
    } else if constexpr (std::same_as<T, char>) {
      return std::string(1, argument);
    } else if constexpr (std::unsigned_integral<T>) {
      return static_cast<std::uint64_t>(argument);
    } else if constexpr (std::integral<T>) {
      return static_cast<std::int64_t>(argument);
    } else if constexpr (std::floating_point<T> || std::same_as<T, DateTime>) {
      return argument;
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
      return std::string(argument);
    } else if constexpr (requires { argument.ToString(); }) {
      return std::string(argument.ToString());
    } else if constexpr (requires { ToString(argument); }) {
      return std::string(ToString(argument));
    } else {
      static_assert(std::is_enum_v<T>, "Give this type a ToString to format it.");
      return static_cast<std::int64_t>(argument);
    }
  }
};

/// Independent of the locale. "{{" and "}}" are braces; a placeholder without an argument stays as it is written.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(pattern, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(pattern, list);
  }
}

/// One value in one style, as the placeholder "{0:style}" gives it.
std::string ToText(const FormatArg& value, std::string_view style = {});
