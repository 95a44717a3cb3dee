// Gives the sea of the defence maps and battles another mood than that of the base camp.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"

class SceneBackgroundControl : public Component {
 public:
  /// True hides every background.
  static void GreenSceenNOOff(bool flag);

 private:
  void OnStart() override;
  void OnGameStateEnterHandler();

  std::vector<Handle<SpriteRenderer>> defensiveScenes;
  Handle<Node> baseCampScene;
  BINDINGS(SceneBackgroundControl, defensiveScenes, baseCampScene)
};
