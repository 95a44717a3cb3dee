// The catalogue of named, timed animations, and the bookkeeping that stops them when a map is left.
#pragma once

#include "engine/tween/curve.h"
#include "game/animation/copy_animations.h"
#include "game/animation/interface_animations.h"
#include "game/animation/map_transitions.h"
#include "game/animation/merge_animations.h"
#include "game/animation/object_animations.h"
#include "game/animation/transform_animations.h"

namespace AnimMgr {

/// The seconds of one of the frames in which the animations of ground blocks are timed.
inline constexpr float Rate = 0.0333f;

/// Lets `ClearAnimation` complete the tween.
Tween Track(Tween tween);
/// A tracked delay: if the map is left first, it calls back at that moment.
Tween TweenWait(float delayTime, Action callBack);

/// Completes every tracked tween, and puts the real objects back in place of their copies.
void ClearAnimation();
/// Also takes away the toasts and level-up shows.
void Clear();

/// The ease of a healing particle's flight.
Curve PurificationPowerFlyCurve();

}  // namespace AnimMgr
