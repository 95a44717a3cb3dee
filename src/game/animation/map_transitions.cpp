/*
 * Switches between two maps by moving and scaling their root nodes; the map that is left is parked
 * far off rather than deactivated. The plain zooms slide the arriving root in first and then scale
 * both. The `_New` zooms let the camera follow an object while a cloned twin stands in for the
 * hidden nest or keep, and finally cross-fade the twin into the real object of the arriving map.
 * The twins outlive a zoom and are used again.
 */
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/view/map_object.h"

namespace AnimMgr {
namespace {

constexpr Vec3 kOrigin{0};
constexpr Vec3 kParked{888, 0, 0};
constexpr Vec3 kParkedAfterZoom{999, 0, 0};
constexpr float kZoomSeconds = 0.5f;

// One twin for each direction. It is cloned from the object passed first, and later calls copy
// only place and scale afresh, so it keeps that first look.
Handle<MapObject> playInFightDefMapAnimationMapObject;
Handle<MapObject> playInBaseCampMapAnimationMapObject;

Handle<Node> CameraNode() { return ScreenGestureTool::MapCamera()->GetNode(); }
Vec3 CameraPlaceOver(Vec2 position) { return {position, ScreenGestureTool::kCameraDepth}; }

/// Shows `twin`, which is cloned on first use, over everything and in place of the object.
Handle<MapObject> StandIn(Handle<MapObject>& twin, MapObject& object) {
  constexpr int kOrder = 100;
  if (!twin) twin = object.GetNode().Clone()->GetComponent<MapObject>();
  twin->GetNode().SetPosition(object.GetNode().Position());
  twin->GetNode().SetLocalScale(object.GetNode().LocalScale());
  // The last cross-fade left the twin inactive and at `ColorA`, so both have to be undone here.
  twin->SetActive(true);
  twin->SetMapObjectColor(Colors::kWhite);
  twin->SetMapObjectSortingLayer(ComUtil::SL_FloatingCanvas, kOrder);
  object.SetActive(false);
  return twin;
}

void CrossFade(const Handle<MapObject>& twin, MapObject& object) {
  twin->SetMapObjectColor(ComUtil::ColorA, true, [twin] { twin->SetActive(false); });
  // Set before the object is activated, so that it does not flash up in full colour first.
  object.SetMapObjectColor(ComUtil::ColorA);
  object.SetActive(true);
  object.SetMapObjectColor(Colors::kWhite, true);
}

}  // namespace

void PlayCloudEnterAnimation(Action callback) {
  constexpr float kSecondsToClose = 0.667f;
  const Handle<SkeletonGraphic> clouds = MapLoadBase::LoadAnimation();
  clouds->ClearTracks();
  clouds->SetActive(true);
  clouds->Play("enter");
  // The clouds stay active after the callback, so `CloudsOnScreen` remains true until their node
  // is deactivated. An empty callback is allowed.
  TimerMgr::StartOneTimerWithSecond(
      kSecondsToClose,
      [callback] {
        if (callback) callback();
      },
      true);
}

bool CloudsOnScreen() { return MapLoadBase::LoadAnimation()->ActiveSelf(); }

void PlayOtherSceneMapSwichAnimation(Handle<MapLoadBase> lastLoadTrans, Handle<MapLoadBase> nextLoadTrans) {
  lastLoadTrans->GetNode().SetPosition(kParked);
  nextLoadTrans->GetNode().SetPosition(kOrigin);
  // A zoom may have left the root at another scale, such as the 0.1 at which
  // `PlayInFightDefMapAnimation` leaves the base camp.
  nextLoadTrans->GetNode().SetLocalScale(1);
}

void PlayInFightDefMapAnimation(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback) {
  Sequence()
      .Append(Tweens::Move(finghtDefLoadTrans, kOrigin, kZoomSeconds))
      .Append(Tweens::Scale(baseCampLoadTrans, 0.1f, kZoomSeconds).OnComplete([baseCampLoadTrans] {
        baseCampLoadTrans->SetPosition(kParked);
      }))
      .Join(Tweens::Scale(finghtDefLoadTrans, 1, kZoomSeconds))
      .OnComplete(std::move(callback));
}

void PlayInBaseCampMapAnimation(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback) {
  baseCampLoadTrans->SetLocalScale(0.1f);
  Sequence()
      .Append(Tweens::Move(baseCampLoadTrans, kOrigin, kZoomSeconds))
      .Append(Tweens::Scale(finghtDefLoadTrans, 10, kZoomSeconds).OnComplete([finghtDefLoadTrans] {
        // Starts outside the sequence: the callback runs at about 1 s, while this root goes on
        // sliding until about 1.5 s.
        Tweens::Move(finghtDefLoadTrans, kParked, kZoomSeconds);
      }))
      .Join(Tweens::Scale(baseCampLoadTrans, 1, kZoomSeconds))
      .OnComplete(std::move(callback));
}

void PlayInFightDefMapAnimation_New(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback,
                                    Vec2 moveV2, Handle<MapObject> basecampMapObject,
                                    Handle<MapObject> biologicalNest) {
  constexpr float kSeconds = 0.3f;
  Tweens::Move(CameraNode(), CameraPlaceOver(moveV2), kZoomSeconds).OnComplete([=] {
    // The root is placed and scaled first, because the keep's world position, read just below,
    // depends on it.
    finghtDefLoadTrans->SetPosition(kOrigin);
    finghtDefLoadTrans->SetLocalScale(9);
    baseCampLoadTrans->SetPosition(basecampMapObject->GetNode().Position());
    basecampMapObject->SetActive(false);
    const Handle<MapObject> twin = StandIn(playInFightDefMapAnimationMapObject, *biologicalNest);
    const auto follow = [=](float t) {
      // Read anew at each step, because the keep shifts as its map shrinks from 9 to 1. The twin
      // travels from the nest at t = 0 to the keep at t = 1.
      const Vec3 keep = basecampMapObject->EntityTransform()->Position();
      CameraNode()->SetPosition(CameraPlaceOver(keep));
      baseCampLoadTrans->SetPosition(basecampMapObject->GetNode().Position());
      twin->EntityTransform()->SetPosition(Lerp(biologicalNest->EntityTransform()->Position(), keep, t));
    };
    // Puts camera, root and twin in place before the first tick of the tween.
    follow(0);
    Sequence()
        .Append(Tweens::Scale(baseCampLoadTrans, 0.1f, kSeconds))
        .Join(Tweens::Scale(finghtDefLoadTrans, 1, kSeconds))
        .Join(Tweens::Value(0.f, 1.f, kSeconds, follow).SetEase(Ease::Linear))
        .OnComplete([=] {
          CrossFade(twin, *basecampMapObject);
          baseCampLoadTrans->SetPosition(kParkedAfterZoom);
          callback();
        });
  });
}

void PlayInBaseCampMapAnimation_New(Handle<Node> baseCampLoadTrans, Handle<Node> finghtDefLoadTrans, Action callback,
                                    Handle<MapObject> basecampMapObject, Handle<MapObject> cameraPositionObje,
                                    Handle<MapObject> biologicalNest) {
  constexpr float kSeconds = 0.6f;
  const Handle<Node> keep = basecampMapObject->GetNode();
  // Saved because `follow` lifts the keep, which is hidden but still serves as the anchor for the
  // base camp's root.
  const Vec3 keepHome = keep->LocalPosition();
  const Handle<MapObject> twin = StandIn(playInBaseCampMapAnimationMapObject, *basecampMapObject);
  baseCampLoadTrans->SetPosition(keep->Position());
  baseCampLoadTrans->SetLocalScale(0.03f);
  biologicalNest->SetActive(false);

  const auto cameraPlace = [=] { return CameraPlaceOver(cameraPositionObje->GetNode().Position()); };
  const auto follow = [=, sinceLift = 0.f]() mutable {
    sinceLift += Time::Delta();
    // Lifts only once more than 0.01 s has gathered: frames of 0.004 s lift on every third, frames
    // of 0.016 s on each. The step grows with the map's scale, to 0.2 at scale 2.
    if (sinceLift > 0.01f) {
      keep->SetPosition(keep->Position() + Vec3(0, 0.1f * finghtDefLoadTrans->LocalScale().x, 0));
      sinceLift = 0;
    }
    baseCampLoadTrans->SetPosition(keep->Position());
    twin->EntityTransform()->SetPosition(biologicalNest->EntityTransform()->Position());
    CameraNode()->SetPosition(cameraPlace());
  };
  Sequence()
      .Append(Tweens::Move(CameraNode(), cameraPlace(), 0.3f))
      .Append(Tweens::Scale(baseCampLoadTrans, 1, kSeconds))
      .Join(Tweens::Scale(finghtDefLoadTrans, 12, kSeconds).OnUpdate(follow))
      .OnComplete([=] {
        // Both roots take their final places before `cameraPlace` is read again, since the object
        // it follows moves with its map.
        baseCampLoadTrans->SetPosition(kOrigin);
        finghtDefLoadTrans->SetPosition(kParkedAfterZoom);
        finghtDefLoadTrans->SetLocalScale(1);
        keep->SetLocalPosition(keepHome);
        keep->SetActive(true);
        CameraNode()->SetPosition(cameraPlace());
        CrossFade(twin, *biologicalNest);
        callback();
      });
}

}  // namespace AnimMgr
