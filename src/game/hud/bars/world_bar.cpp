/*
 * Sets the sorting of a bar and its fill, either at once or by a slide, with shares clamped to the
 * range from 0 to 1.
 */
#include "game/hud/bars/world_bar.h"

#include "engine/tween/tween.h"
#include "game/effects/set_sprite_and_skeleton_layer.h"

void WorldBar::SetSortingLayer(std::string_view sortingLayer, int sortingOrder) {
  barCanvas->GetComponent<SetSpriteAndSkeletonLayer>()->SetLayerData(sortingLayer, sortingOrder);
}

void WorldBar::Fill(float share) {
  // A slide left running would write over the fill set below.
  Tweens::Kill(forceground);
  forceground->SetFillAmount(Clamp01(share));
}

Tween WorldBar::SlideTo(float share, float seconds) {
  Tweens::Kill(forceground);
  return Tweens::Property(forceground, &Image::FillAmount, &Image::SetFillAmount, Clamp01(share), seconds);
}
