// How a producer takes its food in and lets its output out. A follower swallows and spits, a pot is filled and boils
// over, and the others only show their bar.
#include "engine/skeleton/skeleton_animation.h"
#include "game/animation/anim_mgr.h"
#include "game/creatures/status_machine.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/object_rules.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"

namespace {

// Plays the feeding and output of a producer around data that is changed elsewhere. Food and
// outputs in mid-animation are held in willDevourMapObject_ and willSpitOutMapObject_, and the
// methods that finish a step empty these members first, so finishing twice is harmless. A new
// feeding or output therefore finishes the previous one before it stores its own. The bar opens
// with production and closes once no output is left waiting for a place.
constexpr float kHopSeconds = 0.3f;

void KeepLooping(const MapObject& producer, std::string_view animation) {
  const Handle<SkeletonAnimation>& skeleton = producer.skeletonAnimation;
  // Looping the current animation again would restart it, so repeated calls during a drag change
  // nothing.
  if (skeleton && skeleton->Current() != animation) skeleton->Loop(animation);
}

/// Goes on by the clock, since a drag may replace the animation before its end.
void PlayThen(MapObject& producer, std::string_view animation, void (MapObject::*next)()) {
  // Without a skeleton the length is 0, and the next step still follows.
  const float length = producer.skeletonAnimation ? producer.skeletonAnimation->Play(animation).Length() : 0;
  // The loan is tested when the time is up, so a producer that has left the map by then is not
  // called.
  AnimMgr::TweenWait(length, [next, lent = Loan<MapObject>(producer)] {
    if (lent) std::invoke(next, *lent);
  });
}

void Deliver(const std::vector<Loan<MapObject>>& outputs, const Handle<Node>& from) {
  for (const Loan<MapObject>& output : outputs) {
    // An output may have gone between production and delivery.
    if (!output) continue;
    // A follower's outputs were hidden until now; the others are active already.
    output->SetActive(true);
    // What floats has no cell, and already is where it belongs.
    const Vec3 home = output->Data()->IsFloatingObject() ? output->GetNode().Position()
                                                         : MapMgr::GetWorldPosByPoint(output->StaticPos());
    AnimMgr::PlayMoveAnimation(output, from->Position(), home, kHopSeconds);
  }
}

Handle<Node> ChildOrSelf(Node& node, std::string_view name) {
  const Handle<Node> child = node.Find(name);
  // A producer without the named node uses its own, so both follower points are set after
  // InitProduce.
  return child ? child : Handle<Node>(node);
}

}  // namespace

void MapObject::InitProduce() {
  boneFollowerIn_ = ChildOrSelf(GetNode(), "BoneFollowerIn");
  boneFollowerOut_ = ChildOrSelf(GetNode(), "BoneFollowerOut");
  UnfreezeProduce();
}

void MapObject::UnfreezeProduce() {
  const float remaining = data_->ProduceRemainTime();
  if (remaining != 0 && data_->produceID > 0) {
    // Without a recorded full time, the remaining time is taken for it: with 40 seconds left, the
    // bar counts as 40 long.
    if (data_->produceDerMaxTime == 0) data_->produceDerMaxTime = remaining;
    KeepLooping(*this, SkeletonAnimation_Processing);
  } else if (!data_->HasStore()) {
    KeepLooping(*this, SkeletonAnimation_Idle);
    return CloseProduceBar();
  }
  // Also reached when production is over but output is still in store, so the bar stays open for
  // it.
  OpenProduceBar({.needTimer = data_->produceTimer}, data_->produceDerMaxTime);
}

void MapObject::InteractiveAnimationEnter(Handle<MapObject> dragMapObject) {
  // Food is welcome only when nothing is being produced, nothing is stored and a recipe matches
  // the dragged object.
  const bool wantsIt = data_->produceID == MapObjectGameData::kNoProduction && !data_->HasStore() &&
                       MapMgr::GetProduceDesignatedData(data_->Id(), dragMapObject->Data()->Id());
  KeepLooping(*this, wantsIt ? SkeletonAnimation_Eat : SkeletonAnimation_NoEat);
}

void MapObject::InteractiveAnimationOut() {
  // Decided by the data and not by the earlier animation, so it is right however the drag ended.
  const bool idle = data_->produceID == MapObjectGameData::kNoProduction;
  KeepLooping(*this, idle ? SkeletonAnimation_Idle : SkeletonAnimation_Processing);
}

void MapObject::StartProduceForFollower(Handle<MapObject> food, const TimeFormData& timer) {
  // Finishes food still on its way. Otherwise the next line would drop it, and it would stay
  // locked on the map.
  StartProduceEventForFollower();
  willDevourMapObject_ = food;
  // A locked object cannot merge, so the food is out of play while it flies to the mouth.
  MapMgr::SwitchStatus(food, StatusName::Lock);
  Tweens::Move(food->GetNode(), boneFollowerIn_->Position(), kHopSeconds);
  // The food disappears when the eating animation ends, not when the hop does.
  PlayThen(*this, SkeletonAnimation_Eat, &MapObject::StartProduceEventForFollower);
  StartProduceForOther(food, timer);
}

void MapObject::StartProduceForPot(Handle<MapObject> food, const TimeFormData& timer) {
  StartProduceEventForFollower();
  willDevourMapObject_ = food;
  Tweens::Move(food->GetNode(), topTransform->Position(), kHopSeconds);
  // A pot has no eating animation, so the food is gone as soon as its hop of 0.3 seconds is over.
  AnimMgr::TweenWait(kHopSeconds, Guarded(Loan<MapObject>(this), [this] { StartProduceEventForFollower(); }));
  StartProduceForOther(food, timer);
}

void MapObject::StartProduceForOther(Handle<MapObject> /*food*/, const TimeFormData& timer) {
  OpenProduceBar(timer, data_->produceDerMaxTime);
}

void MapObject::StartProduceEventForFollower() {
  if (!willDevourMapObject_) return;
  // The member is emptied as the food is handed over. Whichever comes first, the timer, the next
  // feeding or ReleaseProduction, consumes it, and later calls return above.
  MapMgr::TakeOutMapGridEntityRecycle(std::exchange(willDevourMapObject_, {}));
  KeepLooping(*this, SkeletonAnimation_Processing);
}

void MapObject::StartProduceOutputForFollower(const OutputReturnData& output) {
  // Delivers outputs of an earlier round that are still held, before the list is replaced.
  ReviseForFollower();
  willSpitOutMapObject_ = output.buildMapObject;
  // Hidden until the output animation ends, when they hop out of the mouth.
  for (const Loan<MapObject>& held : willSpitOutMapObject_) held->SetActive(false);
  PlayThen(*this, SkeletonAnimation_Output, &MapObject::StartProduceOutputEventResponseForFollower);
  // Output that found no place keeps the bar open.
  if (output.notPutInList.empty()) CloseProduceBar();
}

void MapObject::ReviseForFollower() { Deliver(std::exchange(willSpitOutMapObject_, {}), boneFollowerOut_); }

void MapObject::StartProduceOutputEventResponseForFollower() {
  ReviseForFollower();
  InteractiveAnimationOut();  // it may have been fed again meanwhile
}

void MapObject::StartProduceOutputForPot(const OutputReturnData& output) {
  // A pot delivers at once, without hiding its outputs first.
  Deliver(output.buildMapObject, boneFollowerOut_);
  if (!output.notPutInList.empty()) return;
  KeepLooping(*this, SkeletonAnimation_Idle);
  CloseProduceBar();
}

void MapObject::StartProduceOutputForOther(const OutputReturnData& output) {
  Deliver(output.buildMapObject, topTransform);
  if (output.notPutInList.empty()) CloseProduceBar();
}

/// A producer that leaves the map in mid-animation must leave nothing locked or hidden.
void MapObject::ReleaseProduction() {
  // Food still held is consumed now, without waiting for its animation.
  StartProduceEventForFollower();
  for (const Loan<MapObject>& held : std::exchange(willSpitOutMapObject_, {})) {
    // Held outputs appear where they stand, without the hop.
    if (held) held->SetActive(true);
  }
}
