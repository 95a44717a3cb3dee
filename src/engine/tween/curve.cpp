/*
 * Reads a curve from text and finds its value at a given time. A fault in any key throws with the
 * offending text quoted, and `ParseAttribute` turns that into false, leaving the caller's curve as
 * it was. `Evaluate` relies on keys in order of time, which `Parse` enforces.
 */
#include "engine/tween/curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/strings.h"

namespace {

[[noreturn]] void Refuse(std::string_view key, std::string_view fault) {
  throw std::invalid_argument(fmt::format("curve key \"{}\" {}", key, fault));
}

float Number(std::string_view text) {
  const std::optional<float> value = Strings::Parse<float>(text);
  if (!value) Refuse(text, "is not a number");
  return *value;
}

Curve::Key ParseKey(std::string_view word, float evenTime, Ease defaultEase) {
  const auto fields = Strings::Split(word, ':');
  if (fields.size() > 3) Refuse(word, "is not time:value:Ease");
  if (fields.size() == 1) return {evenTime, Number(fields[0]), defaultEase};
  const std::optional<Ease> ease = fields.size() == 3 ? ParseEase(fields[2]) : defaultEase;
  if (!ease) Refuse(word, "names no ease");
  return {Number(fields[0]), Number(fields[1]), *ease};
}

}  // namespace

Curve Curve::Parse(std::string_view text, Ease defaultEase) {
  const auto words = Strings::Words(text);
  Curve curve;
  for (size_t i = 0; i < words.size(); ++i) {
    // Three bare values land at 0, 0.5 and 1. The first is set apart because a lone key would
    // divide 0 by 0.
    const float evenTime = i == 0 ? 0 : static_cast<float>(i) / static_cast<float>(words.size() - 1);
    const Key key = ParseKey(words[i], evenTime, defaultEase);
    if (i > 0 && key.time < curve.keys_.back().time) Refuse(words[i], "lies before the key ahead of it");
    curve.keys_.push_back(key);
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Finds the first key later than `time`, so of two keys at one time the second wins, and the
  // divisor below stays above 0.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (next == keys_.begin()) return next->value;
  const Key& last = *(next - 1);
  if (next == keys_.end()) return last.value;
  return std::lerp(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

bool ParseAttribute(std::string_view text, Curve& curve) {
  try {
    curve = Curve::Parse(text);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}
