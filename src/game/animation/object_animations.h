// Animations of the objects on a map: moves, pops, flashes and fades.
#pragma once

#include "engine/tween/tween.h"

class MapObject;
enum class SDEnum;

namespace AnimMgr {

using ObjectCallback = std::function<void(Handle<MapObject>)>;

/// Seconds that `PlayMoveAnimation` waits before it starts.
inline float moveDelayTime = 0;

/// Locks the object until it has arrived or the move is killed. Tracked.
Tween PlayMoveAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos, float time,
                        ObjectCallback callBack = {});
/// These two pops leave alone what is being tweened already.
void PlayNewbornAnimation(Handle<MapObject> mapObject, float delayTime = 0);
void PlayClickAnimation(Handle<Node> node, float currentScale = 1);

/// Pulses until it is killed.
Tween PlayMapObjectFlashAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor);
/// Leaves the figure in `endColor`.
Tween PlayMapObjectBeAttackedAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor, Action callBack);

/// Bodies do not drift, so there is nothing to start.
inline void PlayOffsetsLoopAnimation(Handle<MapObject>, Vec3) {}
/// Completes whatever moves the object's sprite.
void StopOffsetsLoopAnimation(Handle<MapObject> mapObject);

/// These fade a copy, with a skeleton and without, and return it to its pool.
void PlayDisappearAnimation1(Handle<MapObject> copy, float duration, bool forcePlay = true);
Tween PlayDisappearAnimation2(Handle<MapObject> copy, float duration, bool forcePlay = true);
/// Does nothing, and never calls back, while the seal is being tweened.
void PlaySeallockObjectDisappearAnimation(Handle<MapObject> mapObject, float delay, ObjectCallback callback,
                                          SDEnum sound);

/// Gives the copy back at the end.
void PlayColorAnimation(Loan<MapObject> landCopy, Color color, float time);
/// Tints all sprites at and below the node, in place of its last such animation.
void PlayColorAnimation(Handle<Node> node, Color color, float time);
/// Stops the node's colour animation.
void PlayColorAnimation1(Handle<Node> node);

/// A creature shrinks into the nest, or walks out of it.
Tween PlayEnterHomeAnimation(Handle<MapObject> monster, Vec3 target, Action callBack);
Tween PlayQuitHomeAnimation(Handle<MapObject> monster, Vec3 startPos, Vec3 target, Action callback);

}  // namespace AnimMgr
