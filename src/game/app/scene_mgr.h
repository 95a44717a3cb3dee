// The entry of both scenes: makes the persistent roots and hands over to the game manager.
#pragma once

#include "engine/scene/component.h"

inline constexpr char kLoadingScene[] = "Loading";
inline constexpr char kMainScene[] = "Main";

class SceneMgr : public Component {
  void OnAwake() override;
  void OnStart() override;
};

namespace GameMgr {

/// Starts the services, and ends by loading "Main".
void StartTheLoadingScene();
/// Initialises the models and starts the launch sequence.
void StartTheMainScene();

}  // namespace GameMgr
