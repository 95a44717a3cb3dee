// Holds every running tween for a while. Tweens that start meanwhile run as usual.
#pragma once

namespace Tweens {

void PauseAll();
/// Only those that `PauseAll` has held.
void ResumeAll();

}  // namespace Tweens
