/*
 * Check gathers the flowers whose colliders lie under the finger, makes the one with the highest
 * layer order the choice, and keeps it in choiceObject so that the next call can tell which flower
 * has lost the finger.
 */
#include "game/map/input/flower_collider_detection.h"

#include "engine/input/collider.h"
#include "framework/com_util/layers.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace FlowerColliderDetection {
namespace {

constexpr int kFlowerKind = 3021;

Loan<MapObject> choiceObject;

}  // namespace

bool IsFlower(const MapObject& object) { return object.Data() && object.Data()->IsOfType(kFlowerKind); }

void Check(Loan<MapObject> dragged, Vec2 finger) {
  MapObjectList flowers;
  for (const Handle<Collider2D>& collider : Physics2D::OverlapPointAll(finger, Layers::Mask({ComUtil::L_MAP_OBJECT}))) {
    const Loan<MapObject> object = MapObjectOf(collider->GetNode());
    if (object && IsFlower(*object)) AppendOnce(flowers, object);
  }
  const auto topmost =
      std::ranges::max_element(flowers, {}, [](const auto& flower) { return flower->GetLayer().order; });
  const Loan<MapObject> previous = std::exchange(choiceObject, topmost == flowers.end() ? nullptr : *topmost);

  // The former choice may no longer lie under the finger, yet it still has to animate out.
  // AppendOnce keeps it from being listed twice when it does.
  if (previous) AppendOnce(flowers, previous);
  for (const Loan<MapObject>& flower : flowers) {
    if (flower != choiceObject) flower->InteractiveAnimationOut();
  }
  // Runs on each call, also when the choice has not changed.
  if (choiceObject) choiceObject->InteractiveAnimationEnter(dragged);
}

void Clear() { choiceObject = nullptr; }

}  // namespace FlowerColliderDetection
