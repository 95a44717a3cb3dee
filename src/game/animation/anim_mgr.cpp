/*
 * Keeps the running tweens in one list, so that leaving a map can complete them together and then
 * restore the copied objects. A scene component updates the looping animations and announces new
 * levels.
 */
#include "game/animation/anim_mgr.h"

#include "engine/scene/node.h"
#include "game/account/player_model.h"
#include "game/animation/loop_animation_mgr.h"
#include "game/hud/tips.h"

namespace AnimMgr {
namespace {

std::vector<Tween> playingTweenList;

void EventOnLevelChangedOnceHandler(int upLevel) {
  // The level read here is already the new one: 2 levels gained at level 12 announce 10 to 12.
  const int level = PlayerModel::GameData().Level();
  ShowLevelUpTip(level - upLevel, level);
}

}  // namespace

Tween Track(Tween tween) {
  // Drops ended tweens at each addition, which keeps the list from growing without end.
  std::erase_if(playingTweenList, [](const Tween& tracked) { return !tracked; });
  return playingTweenList.emplace_back(tween);
}

Tween TweenWait(float delayTime, Action callBack) { return Track(Tweens::Delay(delayTime, std::move(callBack))); }

void ClearAnimation() {
  // A completion may start further tracked tweens.
  while (!playingTweenList.empty()) {
    // The list is emptied before completing, as a callback that calls `Track` would otherwise
    // change it during the loop.
    for (const Tween& tween : std::exchange(playingTweenList, {})) tween.Complete();
  }
  ClearCopyRecords();
}

void Clear() {
  ClearAnimMgr_KP();
  ClearAnimation();
}

Curve PurificationPowerFlyCurve() { return {{0, 0}, {1, 1, Ease::InOutSine}}; }

}  // namespace AnimMgr

/// The catalogue's place in the scene.
class AnimMgrComponent : public Component {
  void OnAwake() override {
    PlayerModel::GameData().Event_OnLevelChangedOnce.Add(
        this, [](int gained) { AnimMgr::EventOnLevelChangedOnceHandler(gained); });
  }
  void OnUpdate() override { LoopAnimationMgr::Update(); }
};
REGISTER_COMPONENT(AnimMgrComponent)
