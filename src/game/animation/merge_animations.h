// The three phases of a merge: the partners lean towards it, copies of them gather, and the results spread out.
#pragma once

#include <vector>

#include "base/point.h"
#include "engine/tween/tween.h"
#include "game/map/model/map_fwd.h"

namespace AnimMgr {

/// The results of a merge with their cells.
using MergeOutputs = OrderedMap<Loan<MapObject>, Ref<MapGrid>>;

/// Nudges a partner towards the merge cell until `CancelMergeAnimation`. Its timing is fixed.
void InSituMovement(Handle<Node> targetTransform, Point tagertPoint, Point selfPoint, Vec3 targetPos,
                    float movementRange, float insituTime = 0, Ease moveEase = Ease::InOutSine);
/// Leaves the partners where they stand.
void CancelMergeAnimation();
void ResetPos(Handle<Node> targetTransform, Vec3 endPos);
void ResetScale(Handle<Node> targetTransform, Vec3 endScale);

/// The degrees, 2 at most, by which something on `selfPoint` leans towards `tagertPoint`.
float GetDirection(Point tagertPoint, Point selfPoint);
/// The degrees between the directions from `cen` to the two others.
double Angle(Vec2 cen, Vec2 first, Vec2 second);

/// Calls back when the first copy, which stays the longest, has shrunk.
void PlayMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& mergeList, Action callBack);
/// Starts with `PlayMergeAnimation` and waits for it. Calls back once for each result, as it arrives.
void PlayMergeToSelfAnimation(const MergeOutputs& animationOutputDic, Action callBack);

void PlayFloatingMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& mergeList, float time,
                                Action callBack);
void PlayFloatingMergeToSelfAnimation(const MergeOutputs& animationOutputDic, float delayTime, Action callBack);

}  // namespace AnimMgr
