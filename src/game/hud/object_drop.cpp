/*
 * Flies a copy of a map object from one point to another, and then plays the object's own arrival.
 * PlayTipFlyAnimation makes the copy through a record, Flight builds its path, and the end of the
 * path finishes the record.
 */
#include "base/random.h"
#include "game/animation/anim_mgr.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/reward_fly_outs.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace AnimMgr {
namespace {

/// A fall begins with a small leap.
Tween Flight(Node& copy, Vec3 start, Vec3 end) {
  const float length = glm::distance(start, end);
  // A distance of 10 takes 0.6 seconds; the limits hold below 5 and above about 13.3.
  const float seconds = Clamp(length / 5 * 0.3f, 0.3f, 0.8f);
  const float third = seconds / 3;
  const Sequence flight;
  flight.Append(Tweens::Scale(copy, 1.2f, third)).Append(Tweens::Scale(copy, 1.f, 2 * third));
  // A level or rising path needs no leap. The two axes ease differently, which bends it.
  if (start.y <= end.y) {
    return flight.Insert(0, Tweens::MoveY(copy, end.y, seconds).SetEase(TipFlyMgr::X_Curve()))
        .Insert(0, Tweens::MoveX(copy, end.x, seconds).SetEase(TipFlyMgr::Y_Curve()));
  }
  // The first third climbs by 0.4 to 0.8, and the other two thirds fall to the end.
  const float leap = Clamp(length * Random::Range(0.1f, 0.8f), 0.4f, 0.8f);
  return flight.Insert(0, Tweens::MoveY(copy, start.y + leap, third).SetEase(TipFlyMgr::Y_Curve()))
      .Insert(third, Tweens::MoveY(copy, end.y, 2 * third).SetEase(TipFlyMgr::Y_Curve()))
      .Insert(0, Tweens::MoveX(copy, end.x, seconds).SetEase(TipFlyMgr::X_Curve()));
}

}  // namespace

void PlayTipFlyAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos) {
  constexpr float kStartScale = 0.4f;
  const Loan<MapObject> object = mapObject;
  const Ref<AnimMgrClass> record = NewCopyRecord();
  record->Hold({object});
  // Without a copy there is no flight and no arrival.
  if (!record->MakeCopies()) return FinishCopyRecord(record);

  Node& copy = record->standIns.front().copy->GetNode();
  copy.SetPosition({startPos.x, startPos.y, 0});
  copy.SetLocalScale(kStartScale);
  const auto land = [record, object] {
    FinishCopyRecord(record);
    // The object may vanish during the flight, so the record is finished before this check.
    if (!object || !object->Data()) return;
    if (object->Data()->IsEgg()) VFXMgr::PlayAppearLighting(object);
    PlayNewbornAnimation(object);
  };
  record->tweenList.push_back(Flight(copy, startPos, endPos).OnComplete(land));
}

}  // namespace AnimMgr
