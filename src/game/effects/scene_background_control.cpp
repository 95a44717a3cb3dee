/*
 * Changes the backdrop whenever the game state does: the base camp's node switches at once, while
 * the defence sprites fade over half a second. OnStart notes the instance that the static
 * GreenSceenNOOff works on, so it must have run before that is called.
 */
#include "game/effects/scene_background_control.h"

#include "engine/tween/widget_tweens.h"
#include "game/app/game_mgr.h"

REGISTER_COMPONENT(SceneBackgroundControl)

namespace {

Handle<SceneBackgroundControl> install;

}  // namespace

void SceneBackgroundControl::GreenSceenNOOff(bool flag) { install->SetActive(!flag); }

void SceneBackgroundControl::OnStart() {
  install = this;
  GameMgr::OnGameStateEnter.Add(this, [this](GameState, GameState) { OnGameStateEnterHandler(); });
}

void SceneBackgroundControl::OnGameStateEnterHandler() {
  using enum GameState;
  const GameState state = GameMgr::GetGameState();
  const bool defence = state == FightDefMap || state == VisitOthersFightDef || state == FightingScene;
  baseCampScene->SetActive(!defence);
  for (const Handle<SpriteRenderer>& sprite : defensiveScenes) {
    // A fade-out still under way would otherwise finish during the new fade and disable the sprite
    // that is coming in.
    Tweens::Kill(sprite);
    // An earlier fade-out leaves the sprite disabled, and a fade-in would then not be seen.
    sprite->SetEnabled(true);
    // Even a clear sprite costs the whole screen's pixels.
    Tweens::Fade(sprite, defence ? 1 : 0, 0.5f).OnComplete([=] { sprite->SetEnabled(defence); });
  }
}
