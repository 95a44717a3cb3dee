// What happens on the way into a battle and out of it.
#pragma once

namespace ComUtil {

/// Once the battle's map has loaded.
void EnterTheFightingScene();
/// Returns to the own map that the player came from.
void QuitTheFightingScene();
/// Once that map is back: reopens the screen from which the battle was started.
void QuitTheFightingSceneCompleted();

}  // namespace ComUtil
