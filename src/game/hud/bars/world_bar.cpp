#include "game/hud/bars/world_bar.h"

#include "engine/tween/tween.h"

void WorldBar::SetSortingLayer(std::string_view sortingLayer, int sortingOrder) {
  constexpr int kLead = 4;
  barCanvas->SetSortingLayer(sortingLayer);
  barCanvas->SetSortingOrder(sortingOrder + kLead);
}

void WorldBar::Fill(float share) {
  Tweens::Kill(forceground);
  forceground->SetFillAmount(Clamp01(share));
}

Tween WorldBar::SlideTo(float share, float seconds) {
  Tweens::Kill(forceground);
  return Tweens::Property(forceground, &Image::FillAmount, &Image::SetFillAmount, Clamp01(share), seconds);
}
