/*
 * Tints the rays on every call, but fades them in and starts their rotation only on the first,
 * which it knows by the still empty tweener_.
 */
#include "game/effects/lighting_component.h"

#include "engine/canvas/canvas_group.h"
#include "engine/tween/widget_tweens.h"
#include "game/animation/transform_animations.h"

REGISTER_COMPONENT(LightingComponent)

void LightingComponent::Init(LightingColor lightingColor) {
  constexpr Color kColors[] = {Color::FromHex(0xf0ff00), Color::FromHex(0x11ebff), Color::FromHex(0xffe7ff)};
  constexpr float kSecondsPerTurn = 8.57f;
  // A value outside the three colours leaves the present tint.
  if (const auto index = static_cast<size_t>(lightingColor); index < std::size(kColors))
    lightingImage->SetColor(kColors[index]);

  const Handle<CanvasGroup> canvasGroup = GetNode().GetOrAddComponent<CanvasGroup>();
  // The first call starts from 0 so that the fade has something to raise; later ones go straight
  // to full.
  canvasGroup->SetAlpha(tweener_ ? 1 : 0);
  if (tweener_) return;
  Tweens::Fade(canvasGroup, 1, 0.16f);
  tweener_ = AnimMgr::PlayRotateAnimation(lightingImage->GetNode(), {0, 0, 360}, kSecondsPerTurn);
}
