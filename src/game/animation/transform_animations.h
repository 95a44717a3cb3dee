// Small effects for any node or widget. None is tracked.
#pragma once

#include "engine/tween/tween.h"

class Image;

namespace AnimMgr {

// These three give no tween, and change nothing, while the node is being tweened.

Tween PlayShakeAnimation(Handle<Node> node, float duration, float strength, int vibrato);
/// Bobs the local height for ever.
Tween PlayFloatingAnimation(Handle<Node> node, float startValue, float distance, float duration);
Tween PlayRotateAnimation(Handle<Node> node, Vec3 rotatevalue, float duration, int loop = Tween::kForever,
                          RotateMode mode = RotateMode::Beyond360);

// Endless changes of scale; `duration` is one way.

Tween PlayBreathAnimation(Handle<Node> node, float strength, float duration);
Tween PlayBreathAnimation(Handle<Node> node, float start, float end, float duration);
Tween PlayBreathAnimationWithEase(Handle<Node> node, float strength, float duration);

Tween PlayAppearAnimation(Handle<Node> node, Action callback, float duration);
Tween PlayItemEjectAnimation(Handle<Node> node);
Tween PlayNpcAnimation(Handle<Node> node);
/// A hop between two anchored heights, and a squash on landing.
void PlayBounceAnimation(Handle<Node> tagertTransform, float startPosY, float movePosY);
void ClickBatterBall(Handle<Node> node, Action callback);
/// Flips one panel over into the other, like a card.
void RemakeAnimation(Handle<Node> hide, Handle<Node> show);
/// A shut lock strains, springs open and fades with what it covered.
Tween PlayUnlockAnimation(Handle<Image> lockedIcon_1, Handle<Image> lockedIcon_2, Handle<Image> lockedContent,
                          Action callBack);
/// Tints every graphic at and below the node.
void PlayColorAnimation(Handle<Node> node, Color color, float time, Action callback);

}  // namespace AnimMgr
