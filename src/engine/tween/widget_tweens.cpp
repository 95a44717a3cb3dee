/*
 * Builds tweens for sprites, figures and interface widgets out of `Property` and `Value`, by
 * supplying a getter and a setter for each. The start value is thus read when the tween starts,
 * and the tween ends with its target. Colour and alpha tweens keep the component as their target,
 * while the rectangle tweens replace it with the node.
 */
#include "engine/tween/widget_tweens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"

namespace Tweens {
namespace {

template <class T>
Tween AlphaOf(const Handle<T>& target, float to, float seconds) {
  const auto get = [](const T& object) { return object.GetColor().a; };
  // The colour is read afresh on every frame and only its alpha replaced, so a tint of the same
  // object can change the other channels, but the two would contend for alpha.
  const auto set = [](T& object, float alpha) { object.SetColor(object.GetColor().WithAlpha(alpha)); };
  return Property(target, get, set, to, seconds);
}

template <class Get, class Set, class Value>
Tween OfRect(const Handle<Node>& node, Get get, Set set, Value to, float seconds) {
  // `Property` has set the component as the target; the second `SetTarget` replaces it, so that
  // `Kill` with the node finds the tween.
  return Property(node->GetComponent<RectTransform>(), get, set, to, seconds).SetTarget(node);
}

Tween AnchoredAlong(const Handle<Node>& node, int axis, float to, float seconds) {
  const auto get = [axis](const RectTransform& rect) { return rect.AnchoredPosition()[axis]; };
  const auto set = [axis](RectTransform& rect, float value) {
    // The other axis is read back each time, so tweens along both axes can run together.
    Vec2 position = rect.AnchoredPosition();
    position[axis] = value;
    rect.SetAnchoredPosition(position);
  };
  return OfRect(node, get, set, to, seconds);
}

/// The offset at which each visible character begins, and then the text's length.
std::vector<size_t> CharacterStops(std::string_view text) {
  std::vector<size_t> stops;
  for (size_t i = 0; i < text.size(); ++i) {
    // In UTF-8, the bytes of a character after its first have the form 10xxxxxx and make no stop.
    const bool continuesCharacter = (text[i] & 0xC0) == 0x80;
    // A `<` that no `>` follows counts as an ordinary character.
    if (text[i] == '<' && text.find('>', i) != std::string_view::npos) {
      i = text.find('>', i);
    } else if (!continuesCharacter) {
      stops.push_back(i);
    }
  }
  // For `<b>ab</b>` the stops are 3, 4 and 9, so the closing tag comes with the last character.
  // Empty text still has the one stop 0.
  stops.push_back(text.size());
  return stops;
}

}  // namespace

Tween Tint(Handle<SpriteRenderer> sprite, Color to, float seconds) {
  return Property(sprite, &SpriteRenderer::GetColor, &SpriteRenderer::SetColor, to, seconds);
}

Tween Tint(Handle<Graphic> graphic, Color to, float seconds) {
  return Property(graphic, &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

Tween Fade(Handle<SpriteRenderer> sprite, float to, float seconds) { return AlphaOf(sprite, to, seconds); }
Tween Fade(Handle<SkeletonAnimation> figure, float to, float seconds) { return AlphaOf(figure, to, seconds); }
Tween Fade(Handle<Graphic> graphic, float to, float seconds) { return AlphaOf(graphic, to, seconds); }

Tween Fade(Handle<CanvasGroup> group, float to, float seconds) {
  return Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, seconds);
}

Tween TypeText(Handle<Label> label, std::string text, float seconds) {
  const auto show = [=, stops = CharacterStops(text)](float t) {
    // Clamping keeps an overshooting ease from indexing past the stops. With stops 3, 4 and 9, a
    // progress of 0.5 picks index 1 and shows `<b>a`.
    label->SetText(text.substr(0, stops[RoundToInt(Clamp01(t) * static_cast<float>(stops.size() - 1))]));
  };
  return Value(0.f, 1.f, seconds, show).SetTarget(*label);
}

Tween AnchoredMove(Handle<Node> node, Vec2 to, float seconds) {
  return OfRect(node, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, seconds);
}

Tween AnchoredMoveX(Handle<Node> node, float to, float seconds) { return AnchoredAlong(node, 0, to, seconds); }
Tween AnchoredMoveY(Handle<Node> node, float to, float seconds) { return AnchoredAlong(node, 1, to, seconds); }

Tween SizeDelta(Handle<Node> node, Vec2 to, float seconds) {
  return OfRect(node, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, to, seconds);
}

}  // namespace Tweens
