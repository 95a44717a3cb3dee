// Names the screens that are shown, for the list that goes with the pictures of `Player::Shot`.
#pragma once

#include <string>
#include <vector>

#include "ui/ui_base.h"

/// From the bottom up.
inline std::vector<std::string> ShownScreens() {
  std::vector<std::string> names;
  for (Handle<UIBase> screen = UIMgr::CurrentUI(); screen; screen = UIMgr::Neighbour(*screen, -1)) {
    names.insert(names.begin(), screen->Name());
  }
  return names;
}
