// The values of the objectType column that taps treat in their own way.
#pragma once

namespace ObjectKind {
inline constexpr int FlowerType = 1005;  // rustles, and fades away when it is spent
inline constexpr int kMiracleSite = 3021;
inline constexpr int kRewardChest = 7323;  // opens with the sound of a chest
}  // namespace ObjectKind
