#include "game/animation/loop_animation_mgr.h"

#include "base/random.h"
#include "engine/scene/time.h"
#include "game/animation/transform_animations.h"
#include "game/map/view/map_object.h"

namespace LoopAnimationMgr {
namespace {

/// `stop` waits for the next play, and keeps counting while the object shakes; `pause` is switched off until the
/// object is added again.
enum class IdleAnimType { play, pause, stop };

struct OneLoopAnimationData {
  Loan<MapObject> mapObject;
  int animationIndex = kShake;
  IdleAnimType PlayingEnityIdleAnimation = IdleAnimType::stop;
  float entityIdleAnimationInterval = 0;  ///< Seconds between two plays.
  float entityIdleAnimationTimer = 0;     ///< Seconds since the last one.
  std::vector<Tween> tweenList;

  void Init() { ResetEntityIdleAnimationInterval(); }

  void ResetEntityIdleAnimationInterval() {
    if (animationIndex == kShake) entityIdleAnimationInterval = static_cast<float>(Random::Range(4, 30));
  }

  void Update() {
    if (PlayingEnityIdleAnimation != IdleAnimType::stop || animationIndex == 0) return;
    entityIdleAnimationTimer += Time::Delta();
    if (entityIdleAnimationTimer < entityIdleAnimationInterval) return;
    entityIdleAnimationTimer = 0;
    EntityIdleAnimationStart(animationIndex);
    ResetEntityIdleAnimationInterval();
  }

  void EntityIdleAnimationStart(int index) {
    animationIndex = index;
    if (index != kShake) return;
    std::erase_if(tweenList, [](const Tween& tween) { return !tween.IsPlaying(); });
    if (!tweenList.empty()) return;
    tweenList.push_back(AnimMgr::PlayShakeAnimation(mapObject->EntityTransform(), 0.5f, 0.1f, 20));
  }

  /// Completes the motions rather than kill them, which puts the body back where it rests.
  void Clear() {
    for (const Tween& tween : std::exchange(tweenList, {})) tween.Complete();
    PlayingEnityIdleAnimation = IdleAnimType::pause;
  }
};

/// By object. A record whose object has gone back to its pool goes too.
std::vector<OneLoopAnimationData> oneLoopAnimationDataDic;

OneLoopAnimationData* Find(const Loan<MapObject>& object) {
  for (OneLoopAnimationData& record : oneLoopAnimationDataDic) {
    if (record.mapObject == object) return &record;
  }
  return nullptr;
}

}  // namespace

void Add(Loan<MapObject> mapObject, int index) {
  OneLoopAnimationData* record = Find(mapObject);
  if (!record) record = &oneLoopAnimationDataDic.emplace_back(OneLoopAnimationData{.mapObject = mapObject});
  record->Clear();
  record->animationIndex = index;
  record->PlayingEnityIdleAnimation = IdleAnimType::stop;
  record->entityIdleAnimationTimer = 0;
  record->Init();
}

void Remove(Loan<MapObject> mapObject) {
  if (OneLoopAnimationData* record = Find(mapObject)) record->Clear();
}

void Clear() {
  for (OneLoopAnimationData& record : oneLoopAnimationDataDic) record.Clear();
}

void Update() {
  std::erase_if(oneLoopAnimationDataDic, [](OneLoopAnimationData& record) {
    if (record.mapObject) return false;
    record.Clear();
    return true;
  });
  for (OneLoopAnimationData& record : oneLoopAnimationDataDic) record.Update();
}

}  // namespace LoopAnimationMgr
