/*
 * Plays the click sound whenever the button on the same node is clicked, and does nothing on a
 * node without one.
 */
#include "ui/button_sound.h"

#include "engine/canvas/button.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(ButtonSound)

void ButtonSound::OnStart() {
  if (const auto button = GetComponent<Button>())
    button->onClick.Add(this, [] { SoundMgr::PlayGameVioce(Sounds::kClick); });
}
