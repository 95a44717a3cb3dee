// The catalogue of named, timed animations.
#pragma once

#include <vector>

#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "game/map/model/map_fwd.h"
#include "sound/sound_ids.h"

class MapObject;

class MapLoadBase;

namespace AnimMgr {

/// A delay that ends, with its callback, when the map is left.
Tween TweenWait(float delayTime, Action callBack);
/// The ease of a healing particle's flight.
Curve PurificationPowerFlyCurve();

/// Locks the object until it has arrived.
Tween PlayMoveAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos, float time,
                        std::function<void(Handle<MapObject>)> callBack = {});
void PlayNewbornAnimation(Handle<MapObject> mapObject, float delayTime = 0);
Tween PlayMapObjectFlashAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor);
Tween PlayMapObjectBeAttackedAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor, Action callBack);
void PlayOffsetsLoopAnimation(Handle<MapObject> mapObject, Vec3 initPostion);
void StopOffsetsLoopAnimation(Handle<MapObject> mapObject);

/// These fade a copy, with a skeleton and without, and return it to its pool.
void PlayDisappearAnimation1(Handle<MapObject> copy, float duration, bool forcePlay);
Tween PlayDisappearAnimation2(Handle<MapObject> copy, float duration, bool forcePlay);
/// These lock and hide the new objects, and show them after `time`.
void PlayDerivativeAnimation(Handle<MapObject> producer, float time,
                             const std::vector<Loan<MapObject>>& buildMapObject);
void PlayBuildFromDieAnimation(Handle<MapObject> dying, float time, const std::vector<Loan<MapObject>>& buildMapObject);

Tween PlayFloatingAnimation(Handle<Node> node, float startValue, float distance, float duration);
/// Calls back once the clouds cover the screen.
void PlayCloudEnterAnimation(Action callBack);
/// Stops every animation that is tracked.
void Clear();

/// Seconds that `PlayMoveAnimation` waits before it starts.
inline float moveDelayTime = 0;
void CancelMergeAnimation();
void ResetPos(Handle<Node> node, Vec3 endPos);
void ResetScale(Handle<Node> node, Vec3 endScale);
/// Gives the copy back at the end.
void PlayColorAnimation(Loan<MapObject> landCopy, Color color, float time);
void PlayColorAnimation(Handle<Node> node, Color color, float time);
/// Stops the node's colour animation.
void PlayColorAnimation1(Handle<Node> node);

/// Stops every tracked animation.
void ClearAnimation();
void PlayComeDownAnimation(Handle<MapObject> mapObject);
/// Parks the last map out of sight, and puts the next at the origin.
void PlayOtherSceneMapSwichAnimation(Handle<MapLoadBase> last, Handle<MapLoadBase> next);

/// Strains towards the target, again and again, until `CancelMergeAnimation`.
void InSituMovement(Handle<Node> node, Point targetPoint, Point ownPoint, Vec3 targetPos, float range,
                    float inPlaceTime, Ease ease);
/// The copies gather at the target.
void PlayMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& copies, Action callBack);
/// The results spread to their cells; it calls back for each.
void PlayMergeToSelfAnimation(const OrderedMap<Loan<MapObject>, Ref<MapGrid>>& animationOutputDic, Action callBack);
void PlayFloatingMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& monsters, float time,
                                Action callBack);
/// A copy flies, and the object shows when it lands.
void PlayTipFlyAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos);
void PlayClickAnimation(Handle<Node> node, float scale);
Tween PlayBreathAnimation(Handle<Node> node, float strength, float duration);
void PlayUIAppearAnimation(Handle<Node> node);
void PlaySeallockObjectDisappearAnimation(Handle<MapObject> seal, float delay,
                                          std::function<void(Handle<MapObject>)> callBack, SDEnum sound);

}  // namespace AnimMgr
