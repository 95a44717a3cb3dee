/*
 * Animates copies of map objects while the real ones are hidden. Each run has a record that pairs
 * every object with its copy and holds the tweens. An animation either replaces its object at once
 * or holds new objects hidden for a time and copies them when the timer ends. When the tween ends
 * or the map is left, the record's `Clear` recycles the copies and shows the real objects again.
 */
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/steps.h"
#include "game/creatures/status_machine.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

namespace {

using Record = Ref<AnimMgrClass>;

std::vector<Record> animMgrList;

// An object can still exist without data, so both are tested before it is used.
bool IsOnMap(const Loan<MapObject>& object) { return object && object->Data(); }

void SwitchTo(const Loan<MapObject>& object, StatusName status) {
  if (object->CurrentStatus != status) MapMgr::SwitchStatus(object, status);
}

// A floating object belongs where its node is; any other belongs on the cell of its static
// position.
Vec3 HomeOf(const MapObject& object) {
  return object.Data()->IsFloatingObject() ? object.GetNode().Position()
                                           : MapMgr::GetWorldPosByPoint(object.StaticPos());
}

// Hooked to the kill rather than the completion, so that a tween cut short also gives the real
// objects back.
void FinishAfter(const Record& record, const Tween& tween) {
  record->tweenList.push_back(tween.OnKill([record] { AnimMgr::FinishCopyRecord(record); }));
}

/// Holds the objects, and after that time plays the animation if any of them still waits.
void HoldFor(float seconds, const std::vector<Loan<MapObject>>& objects, std::function<void(const Record&)> play) {
  constexpr float kShortestTimer = 0.01f;
  const Record record = AnimMgr::NewCopyRecord();
  record->Hold(objects);
  // If the record was cleared during the wait, it has no pairs left, so `MakeCopies` returns false
  // and nothing is played.
  const auto begin = [record, play] { record->MakeCopies() ? play(record) : AnimMgr::FinishCopyRecord(record); };
  TimerMgr::StartOneTimerWithSecond(std::max(seconds, kShortestTimer), begin, true);
}

// Needs at least one pair, which `MakeCopies` has ensured. The first copy rises for 0.2 seconds,
// everything rests until 0.4, then all copies fly home in 0.3, so the whole takes 0.7 seconds.
void SpringFrom(const Record& record, Vec3 topPostion) {
  constexpr float kRiseSeconds = 0.2f;
  constexpr float kFlightStart = 2 * kRiseSeconds;
  const Loan<MapObject> first = record->standIns.front().copy;
  const Sequence sequence;
  sequence.Append(Tweens::Scale(first->GetNode(), 1, kRiseSeconds))
      .Join(Tweens::Rotate(first->EntityTransform(), {0, 0, 360}, kRiseSeconds, RotateMode::Add))
      .Join(Tweens::Move(first->GetNode(), topPostion, kRiseSeconds));
  for (const auto& [object, copy] : record->standIns) {
    const Handle<Node> node = copy->GetNode();
    // The other copies wait unseen at the top until their flight starts.
    node->SetActive(copy == first);
    node->SetPosition(topPostion);
    node->SetRotation(Vec3(0));
    sequence.Insert(kFlightStart, Tweens::Move(node, HomeOf(*object), 0.3f).SetEase(Ease::InCubic).OnStart([node] {
      node->SetActive(true);
    }));
  }
  // Follows the loop because that has put every copy at the top; the first must begin one unit
  // lower, at scale zero.
  first->GetNode().SetPosition(topPostion - Vec3(0, 1, 0));
  first->GetNode().SetLocalScale(0);
  FinishAfter(record, sequence);
}

/// A copy's colour, from clear to full.
Tween ColorChanged(const MapObject& copy) {
  // Clears the colour at once and returns the fade, for the mesh if the copy has one, otherwise
  // for the sprite.
  constexpr float kSeconds = 0.4f;
  const auto fadeIn = [](const auto& body) {
    body->SetColor(ComUtil::ColorA);
    return Tweens::Fade(body, 1, kSeconds).SetEase(Ease::OutSine);
  };
  return copy.MeshRender() ? fadeIn(copy.MeshRender()) : fadeIn(copy.spriteRenderer);
}

void PlayNewMapObjectMoveAnimation(const Record& record) {
  const Sequence sequence;
  for (const auto& [object, copy] : record->standIns) {
    copy->GetNode().SetLocalScale(0.9f);
    copy->GetNode().SetPosition(HomeOf(*object));
    sequence.Join(Tweens::Scale(copy->GetNode(), 1, 0.42f)).Join(ColorChanged(*copy));
  }
  FinishAfter(record, sequence);
}

}  // namespace

// Leaves the object's status alone, so `Clear` only shows it again and does not switch it to idle.
Loan<MapObject> AnimMgrClass::Replace(const Loan<MapObject>& mapObject) {
  standIns.push_back({mapObject, CopyMapObjectPropertiesModel::CopyMapObject(mapObject)});
  mapObject->SetActive(false);
  return standIns.back().copy;
}

// Locks and hides the objects at once, but leaves their copies null until `MakeCopies`. Objects
// that are not on the map are passed over.
void AnimMgrClass::Hold(const std::vector<Loan<MapObject>>& objects) {
  locks_ = true;
  for (const Loan<MapObject>& object : objects) {
    if (!IsOnMap(object)) continue;
    SwitchTo(object, StatusName::Lock);
    object->SetActive(false);
    standIns.push_back({object, nullptr});
  }
}

bool AnimMgrClass::MakeCopies() {
  // Objects may have left the map during the wait; they are dropped, as there is nothing to copy
  // or restore.
  std::erase_if(standIns, [](const StandIn& pair) { return !IsOnMap(pair.mapObject); });
  for (auto& [object, copy] : standIns) copy = CopyMapObjectPropertiesModel::CopyMapObject(object);
  return !standIns.empty();
}

// Killing a tween calls `FinishCopyRecord`, which enters this method again. Both lists are emptied
// before they are walked, so the inner call restores the pairs, the outer one finds none, and no
// copy is recycled twice.
void AnimMgrClass::Clear() {
  for (const Tween& tween : std::exchange(tweenList, {})) tween.Kill();
  for (const auto& [object, copy] : std::exchange(standIns, {})) {
    // Undoes any turn the animation gave the copy before it is recycled.
    if (copy && copy->EntityTransform()) copy->EntityTransform()->SetLocalRotation(Vec3(0));
    CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(copy);
    if (!IsOnMap(object)) continue;
    object->SetActive(true);
    if (locks_) SwitchTo(object, StatusName::Idle);
  }
}

namespace AnimMgr {

Record NewCopyRecord() { return animMgrList.emplace_back(MakeRef<AnimMgrClass>()); }

// Takes the record by value, which keeps it alive after the list has dropped its own reference.
void FinishCopyRecord(Record record) {
  std::erase(animMgrList, record);
  record->Clear();
}

void ClearCopyRecords() {
  // Clearing a record can erase from `animMgrList`, so the loop walks a list that has been taken
  // out of it.
  for (const Record& record : std::exchange(animMgrList, {})) record->Clear();
}

void PlayComeDownAnimation(Handle<MapObject> mapObject) {
  constexpr int kPixelsPerHalfUnit = 200;
  constexpr int kMargin = 4;
  // On a screen of 2000 by 1000 pixels the copy starts 10 - 4 = 6 units right of the camera and 5
  // + 4 = 9 above it.
  const Vec3 offScreen(Screen::Width() / kPixelsPerHalfUnit - kMargin, Screen::Height() / kPixelsPerHalfUnit + kMargin,
                       0);
  const Loan<MapObject> object = mapObject;
  const Record record = NewCopyRecord();
  const Handle<Node> copy = record->Replace(object)->GetNode();
  copy->SetPosition(ScreenGestureTool::MapCamera()->GetNode().Position() + offScreen);
  FinishAfter(record, Sequence()
                          .Append(Tweens::Move(copy, HomeOf(*object), 0.2f))
                          .AppendCallback([object] {
                            if (IsOnMap(object)) VFXMgr::PlayAppearLighting(object);
                          })
                          .Append(ScaleSteps(copy, {{1.1f, 0.8f, 0.2f}, {1, 0.1f}})));
}

void PlayDerivativeAnimation(Handle<MapObject> producer, float time,
                             const std::vector<Loan<MapObject>>& buildMapObject) {
  HoldFor(time, buildMapObject, [source = Loan<MapObject>(producer)](const Record& record) {
    // If the producer has gone by the time the wait ends, the new objects simply appear, without
    // the flight.
    IsOnMap(source) ? SpringFrom(record, source->topTransform->Position()) : FinishCopyRecord(record);
  });
}

void PlayBuildFromDieAnimation(Handle<MapObject> /*dying*/, float time,
                               const std::vector<Loan<MapObject>>& buildMapObject) {
  HoldFor(time, buildMapObject, PlayNewMapObjectMoveAnimation);
}

void PlayDisappearAnimation(Handle<MapObject> mapObject, std::function<void(Handle<MapObject>)> callBack) {
  constexpr float DISAPPEAR_ANIMATION_TIME = 0.5f;
  const Loan<MapObject> object = mapObject;
  const Record record = NewCopyRecord();
  const Handle<Node> copy = record->Replace(object)->GetNode();
  FinishAfter(record, Tweens::Scale(copy, 0, DISAPPEAR_ANIMATION_TIME).SetEase(Ease::InBack).OnComplete([=] {
    // Takes the object out of its pair, so that the `Clear` that follows does not show it again.
    // It is then handed to `callBack`, if both still exist.
    record->standIns.front().mapObject = nullptr;
    if (object && callBack) callBack(object);
  }));
}

}  // namespace AnimMgr
