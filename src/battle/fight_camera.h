// What the camera of a battle may show. The client holds its camera to it, and shakes it no further, and the server
// takes it for what a tap can reach, so that a deployment anywhere on the screen is allowed and one beyond it is not.
#pragma once

namespace FightCamera {

/// Sizes are half the height of the view. The greatest size at rest, and how far a pinch may stretch it beyond that.
inline constexpr float kGreatestZoom = 18;
inline constexpr float kPinchStretch = 1.2f;
/// How far the camera may look beyond the land shown: below it and to its sides, and above it.
inline constexpr float kMarginBelow = 12;
inline constexpr float kMarginAbove = 8;
/// The widest shape of view. A window may be wider still, down to its least height; its battle sees no farther to the
/// sides, and less above and below.
inline constexpr float kWidestAspect = 2.5f;
/// Half the height and half the width of the widest view, stretched by a pinch.
inline constexpr float kWidestHalfHeight = kGreatestZoom + kPinchStretch;
inline constexpr float kWidestHalfWidth = kWidestHalfHeight * kWidestAspect;
/// How far the camera shakes, along each axis, as a keep falls. It shakes from where it is held, and so shows as much
/// beyond the widest view as a tap made meanwhile can reach.
inline constexpr float kShakeStrength = 1.5f;

}  // namespace FightCamera
