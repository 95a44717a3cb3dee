// Sorting layers: named steps of the drawing order, which outrank a renderer's own order and depth.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace SortingLayers {

inline constexpr int kDefault = 0;

/// Puts these layers in order from back to front. "Default" lies behind them unless it is listed, and any other name
/// in front of them, in the order of first use.
void SetOrder(std::initializer_list<std::string_view> names);

/// A number that stands for the name from its first use on. "Default" is 0.
int FromName(std::string_view name);
const std::string& NameOf(int layer);
/// The layer's place in the drawing order.
int RankOf(int layer);
/// Changes whenever `SetOrder` does, so that what is derived from the ranks can be cached.
std::uint32_t OrderVersion();

}  // namespace SortingLayers
