// What happens on the way into a battle and out of it.
#pragma once

namespace ComUtil {

void EnterTheFightingScene();
void QuitTheFightingSceneCompleted();

}  // namespace ComUtil
