/*
 * Plays the collapse of a base camp with one animated node, made at the first use and kept for
 * later battles. The animation drives the rest: its "start" event swaps the copied building for
 * the death effect and shakes the camera, and its end hides the node. The node's active flag
 * doubles as the sign that the collapse is still running.
 */
#include "game/battle/presentation/base_camp_collapse.h"

#include "battle/fight_camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

namespace BattleSystem {
namespace {

constexpr float kShakeSeconds = 0.5f;
constexpr Vec2 kShakeStrength{FightCamera::kShakeStrength};
constexpr int kShakeVibrato = 25;
constexpr float kShakeRandomness = 90;

Handle<Node> basecampDestroyed;
Loan<MapObject> copyBasecamp;

Handle<SkeletonAnimation> Figure() {
  return basecampDestroyed->GetComponentInChildren<SkeletonAnimation>(Inactive::Include);
}

void BasecampDestroyedAnimationEventHandler(const SkeletonEvent& event) {
  // The copy is needed for the effect, so the event is passed over once the copy is gone.
  if (event.name != "start" || !copyBasecamp) return;
  FightingSystem::PlayDeadEffect(copyBasecamp);
  copyBasecamp->SetActive(false);
  ScreenGestureTool::ShakeCamera(kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness);
}

void BasecampDestroyedAnimationCompletedHandler(const std::string&) {
  // Hiding comes before CompleteSettlement, which holds the result back while the collapse plays,
  // as PlayingDestroyedAnimation tells from this flag.
  basecampDestroyed->SetActive(false);
  // If the battle is not yet Completed, the result is not shown from here.
  if (CurrentProgress() == BattleProgress::Completed) CompleteSettlement();
}

}  // namespace

void PlayBaseCampCollapse(const Loan<MapObject>& baseCamp) {
  if (!basecampDestroyed) {
    basecampDestroyed = ResMgr::Load("BasecampDestroyed")->Clone(PoolMgr::PoolRoot());
    // Both handlers are added just when the node is made; adding them at each collapse would run
    // them several times.
    Figure()->onEvent.Add(basecampDestroyed, BasecampDestroyedAnimationEventHandler);
    Figure()->onComplete.Add(basecampDestroyed, BasecampDestroyedAnimationCompletedHandler);
  }
  if (!copyBasecamp) copyBasecamp = CopyMapObjectPropertiesModel::CopyMapObject(baseCamp);
  basecampDestroyed->SetPosition(baseCamp->LogicPosition());
  basecampDestroyed->SetActive(true);
  // The figure is reused, so what an earlier collapse left on its tracks is dropped before the
  // animation starts.
  Figure()->ClearTracks();
  Figure()->Play("effect_camp");
}

bool PlayingDestroyedAnimation() { return basecampDestroyed && basecampDestroyed->ActiveSelf(); }

void ClearBaseCampCollapse() {
  if (copyBasecamp) CopyMapObjectPropertiesModel::RecycleOneMapobject(copyBasecamp);
  if (basecampDestroyed) basecampDestroyed->SetActive(false);
}

}  // namespace BattleSystem
