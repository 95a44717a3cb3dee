/*
 * Ties the claim button of the small satiety bar to a log line.
 */
#include "game/companion/vuzi_feed_slider.h"

#include "base/debug.h"
#include "game/hud/bars/sprite_slider.h"

REGISTER_COMPONENT(VuziFeedSlider)

void VuziFeedSlider::OnAwake() {
  button->onClick.Add(this, [] { Debug::LogI("玩家点击领取行动点"); });
}
