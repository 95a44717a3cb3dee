/*
 * Gives animation functions bodies that play nothing. Where the game waits for an animation to
 * end, several of them call back at once, inside the call itself, so the caller's next step runs
 * before the function returns. Others put objects straight where the animation would have left
 * them, and those that owe a tween mostly return an empty one. Nothing is stored between calls, so
 * the functions that stop or clear have nothing to undo.
 */
#include "base/pending.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/loop_animation_mgr.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/view/map_object.h"

// Here the time does pass: the callback waits for `delayTime` and does not run inside the call.
PENDING Tween AnimMgr::TweenWait(float delayTime, Action callBack) { return Tweens::Delay(delayTime, callBack); }
PENDING Curve AnimMgr::PurificationPowerFlyCurve() { return {}; }
PENDING Tween AnimMgr::PlayMoveAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos, float time,
                                         std::function<void(Handle<MapObject>)> callBack) {
  // The object jumps to its goal in x and y but keeps its own depth, whatever `endPos.z` says.
  // `startPos` and `time` play no part.
  mapObject->GetNode().SetPosition({endPos.x, endPos.y, mapObject->GetNode().Position().z});
  return {};
}
PENDING void AnimMgr::PlayNewbornAnimation(Handle<MapObject> mapObject, float delayTime) {}
PENDING Tween AnimMgr::PlayMapObjectFlashAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor) {
  // An empty tween, with no animation behind it; the colours are not applied either.
  return {};
}
PENDING Tween AnimMgr::PlayMapObjectBeAttackedAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor,
                                                        Action callBack) {
  return {};
}
PENDING void AnimMgr::PlayOffsetsLoopAnimation(Handle<MapObject> mapObject, Vec3 initPostion) {}
PENDING void AnimMgr::StopOffsetsLoopAnimation(Handle<MapObject> mapObject) {}
PENDING void AnimMgr::PlayDisappearAnimation1(Handle<MapObject> copy, float duration, bool forcePlay) {}
PENDING Tween AnimMgr::PlayDisappearAnimation2(Handle<MapObject> copy, float duration, bool forcePlay) { return {}; }
PENDING void AnimMgr::PlayDerivativeAnimation(Handle<MapObject> producer, float time,
                                              const std::vector<Loan<MapObject>>& buildMapObject) {}
PENDING void AnimMgr::PlayBuildFromDieAnimation(Handle<MapObject> dying, float time,
                                                const std::vector<Loan<MapObject>>& buildMapObject) {}
PENDING Tween AnimMgr::PlayFloatingAnimation(Handle<Node> node, float startValue, float distance, float duration) {
  return {};
}

PENDING void MessageDialogueWindowInMap::Hide() {}

// The callback is not tested first, so the caller has to pass one that can be called.
PENDING void AnimMgr::PlayCloudEnterAnimation(Action callBack) { callBack(); }
PENDING void AnimMgr::Clear() {}
PENDING void LoopAnimationMgr::Add(Loan<MapObject> object, int type) {}
// `Add` keeps no list, so an object may be removed whether or not it was added.
PENDING void LoopAnimationMgr::Remove(Loan<MapObject> object) {}
// `InSituMovement` below moves no partner, so there is no lean to take back.
PENDING void AnimMgr::CancelMergeAnimation() {}
PENDING void AnimMgr::ResetPos(Handle<Node> node, Vec3 endPos) {}
PENDING void AnimMgr::ResetScale(Handle<Node> node, Vec3 endScale) {}
PENDING void AnimMgr::PlayColorAnimation(Loan<MapObject> landCopy, Color color, float time) {}
PENDING void AnimMgr::PlayColorAnimation(Handle<Node> node, Color color, float time) {}
// The colour functions above start nothing, so no sequence can be running on the node.
PENDING void AnimMgr::PlayColorAnimation1(Handle<Node> node) {}

PENDING void AnimMgr::ClearAnimation() {}
PENDING void AnimMgr::PlayComeDownAnimation(Handle<MapObject> mapObject) {}
PENDING void AnimMgr::PlayOtherSceneMapSwichAnimation(Handle<MapLoadBase> last, Handle<MapLoadBase> next) {
  // `last` goes aside before `next` takes the origin, so if both were the same map it would end at
  // the origin. Both handles are used untested and must be set.
  last->GetNode().SetLocalPosition({888, 0, 0});
  next->GetNode().SetLocalPosition(Vec3(0));
}

PENDING void LoopAnimationMgr::Clear() {}

PENDING void AnimMgr::InSituMovement(Handle<Node> node, Point targetPoint, Point ownPoint, Vec3 targetPos, float range,
                                     float inPlaceTime, Ease ease) {}
PENDING void AnimMgr::PlayMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& copies, Action callBack) {
  // The merge counts as finished before this returns, so whatever the callback changes is already
  // changed when the caller goes on.
  callBack();
}
PENDING void AnimMgr::PlayMergeToSelfAnimation(const OrderedMap<Loan<MapObject>, Ref<MapGrid>>& animationOutputDic,
                                               Action callBack) {
  // One call in all, whether the dictionary is empty or holds several results.
  callBack();
}
PENDING void AnimMgr::PlayFloatingMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& monsters,
                                                 float time, Action callBack) {
  // `time` is not waited for.
  callBack();
}
PENDING void AnimMgr::PlayTipFlyAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos) {}
PENDING void AnimMgr::PlayClickAnimation(Handle<Node> node, float scale) {}
PENDING Tween AnimMgr::PlayBreathAnimation(Handle<Node> node, float strength, float duration) { return {}; }
PENDING void AnimMgr::PlayUIAppearAnimation(Handle<Node> node) {}
PENDING void AnimMgr::PlaySeallockObjectDisappearAnimation(Handle<MapObject> seal, float delay,
                                                           std::function<void(Handle<MapObject>)> callBack,
                                                           SDEnum sound) {
  // The seal is handed back as it came, without the delay or the sound, and its sprites are not
  // faded.
  callBack(seal);
}
