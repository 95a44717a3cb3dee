// Changes from one map to another, and the blocks of ground that widen the defence map. None is tracked.
#pragma once

#include "base/point.h"
#include "engine/tween/tween.h"

class MapLoadBase;
class MapObject;

namespace AnimMgr {

/// Calls back once the clouds cover the screen.
void PlayCloudEnterAnimation(Action callback);
/// Whether the clouds of a change of map hide any of the screen: from their entry until they have drifted apart.
bool CloudsOnScreen();
/// Parks the last map out of sight, and puts the next at the origin.
void PlayOtherSceneMapSwichAnimation(Handle<MapLoadBase> lastLoadTrans, Handle<MapLoadBase> nextLoadTrans);

// Zooms between the roots of the base camp and of the defence map. In the `_New` forms the nest of the one turns into
// the keep of the other.

void PlayInFightDefMapAnimation(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback);
void PlayInBaseCampMapAnimation(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback);
void PlayInFightDefMapAnimation_New(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback,
                                    Vec2 moveV2, Handle<MapObject> basecampMapObject, Handle<MapObject> biologicalNest);
void PlayInBaseCampMapAnimation_New(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback,
                                    Handle<MapObject> basecampMapObject, Handle<MapObject> cameraPositionObje,
                                    Handle<MapObject> biologicalNest);

/// A block, or the seal on it, rises into view where it stands.
void PlayFightDefMapCubeShowAnimation(Handle<Node> block, float delay);
/// The block drops into the cell `point` and takes on the look of `sourceTrans`, that cell's land, which is made from
/// the same template. `refreshGridCallback` runs as it lands, and `callback` when it has come to rest.
void PlayFightDefMapCubeAdsorptionAnimation(Handle<Node> cubeTrans, Handle<Node> sourceTrans, Point point,
                                            Point logicPoint, std::function<void(Point, Point)> callback,
                                            std::function<void(Point)> refreshGridCallback, float delay);
void PlayFightDefMapCubeAdsorptionAnimationNew(bool playEffect, Handle<Node> cubeTrans, Point point,
                                               std::function<void(Point)> callback);

}  // namespace AnimMgr
