// Tweens of sprites, figures and interface widgets.
#pragma once

#include <string>

#include "engine/tween/tween.h"

class CanvasGroup;
class Graphic;
class Label;
class SkeletonAnimation;
class SpriteRenderer;

namespace Tweens {

// The target of these is the component.

Tween Tint(Handle<SpriteRenderer> sprite, Color to, float seconds);
Tween Tint(Handle<Graphic> graphic, Color to, float seconds);
/// The alpha alone.
Tween Fade(Handle<SpriteRenderer> sprite, float to, float seconds);
Tween Fade(Handle<SkeletonAnimation> figure, float to, float seconds);
Tween Fade(Handle<Graphic> graphic, float to, float seconds);
Tween Fade(Handle<CanvasGroup> group, float to, float seconds);
/// Shows the text character by character; a rich-text tag comes whole and takes no time.
Tween TypeText(Handle<Label> label, std::string text, float seconds);

// The target of these is the node, which must have a `RectTransform`.

Tween AnchoredMove(Handle<Node> node, Vec2 to, float seconds);
Tween AnchoredMoveX(Handle<Node> node, float to, float seconds);
Tween AnchoredMoveY(Handle<Node> node, float to, float seconds);
Tween SizeDelta(Handle<Node> node, Vec2 to, float seconds);

}  // namespace Tweens
