#include "game/animation/loop_animation_mgr.h"

#include "base/random.h"
#include "engine/scene/time.h"
#include "game/animation/transform_animations.h"
#include "game/map/view/map_object.h"

namespace LoopAnimationMgr {
namespace {

float DrawInterval() { return static_cast<float>(Random::Range(4, 30)); }

struct OneLoopAnimationData {
  Loan<MapObject> mapObject;
  float secondsLeft = DrawInterval();
  Tween shake = {};

  void Update() {
    secondsLeft -= Time::Delta();
    if (secondsLeft > 0) return;
    secondsLeft = DrawInterval();
    shake = AnimMgr::PlayShakeAnimation(mapObject->EntityTransform(), 0.5f, 0.1f, 20);
  }
};

std::vector<OneLoopAnimationData> records;

template <class Test>
void RemoveIf(Test matches) {
  for (const OneLoopAnimationData& record : records) {
    if (matches(record)) record.shake.Complete();  // which puts the body back
  }
  std::erase_if(records, matches);
}

}  // namespace

void Add(Loan<MapObject> mapObject, int index) {
  Remove(mapObject);
  if (index == kShake) records.push_back({mapObject});
}

void Remove(Loan<MapObject> mapObject) {
  RemoveIf([&](const auto& record) { return record.mapObject == mapObject; });
}

void Clear() {
  RemoveIf([](const auto&) { return true; });
}

void Update() {
  RemoveIf([](const auto& record) { return !record.mapObject; });
  for (OneLoopAnimationData& record : records) record.Update();
}

}  // namespace LoopAnimationMgr
