// Render layers: up to 32 named groups of nodes, by which cameras draw and queries search.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// One bit per layer.
using LayerMask = std::uint32_t;

namespace Layers {

inline constexpr int kDefault = 0;
inline constexpr LayerMask kAll = ~LayerMask{0};

/// A name gets the next free number when it is first used. "Default" is 0.
int FromName(std::string_view name);
const std::string& NameOf(int layer);
LayerMask Mask(std::initializer_list<std::string_view> names);
constexpr bool Contains(LayerMask mask, int layer) { return (mask >> layer & 1) != 0; }

}  // namespace Layers
