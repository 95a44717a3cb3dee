// Short messages to the player.
#pragma once

#include <string>

namespace AnimMgr {
/// A toast over all screens.
void ShowThirdLevelTip(const std::string& text);
/// In the companion's speech bubble.
void ShowVuziTip(const std::string& text, bool withButton);

}  // namespace AnimMgr
