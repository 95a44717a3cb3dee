// The standard easing functions.
#pragma once

#include <optional>
#include <string_view>

/// After Linear, every family comes as In, Out and InOut, in that order.
enum class Ease {
  // clang-format off
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
};

/// The eased progress at `t`: exactly 0 up to t = 0 and exactly 1 from t = 1 on.
float Eased(Ease ease, float t);

/// The ease of that name, spelled like its enumerator.
std::optional<Ease> ParseEase(std::string_view name);
/// Lets a layout give an ease by its name.
bool ParseAttribute(std::string_view text, Ease& ease);
