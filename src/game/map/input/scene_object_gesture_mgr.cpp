/*
 * Follows one touch from press to release, with selectMapObject as the pressed object and
 * DragObjectMgr::dragObject as the one that may be carried. A finger-down clears what the last
 * touch left and presses the new object; the first drag then rules out a click, and a finger-up
 * without one may become a click. Outside an object operation, a release can instead send the
 * earlier chosen object to the place that was tapped. CancelOperate takes an object out of this
 * state when it leaves the map.
 */
#include "game/map/input/scene_object_gesture_mgr.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/edit_formation_model.h"
#include "game/effects/map_object_outline.h"
#include "game/map/input/click_object_mgr.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/flower_collider_detection.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/classification.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/tap_dispatch.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "tables/object_ids.h"

// The search goes up through the parents, so a collider on a child node still leads to its object.
Loan<MapObject> MapObjectOf(const Handle<Node>& selection) {
  return selection ? selection->GetComponentInParent<MapObject>() : nullptr;
}

namespace SceneObjectGestureMgr {
namespace {

/// A press that is released sooner, and without a drag, is a click.
constexpr float PRESS_UP_TIME = 1;
constexpr int kObjectsThatKeepTheirTip[] = {ObjectId::HOLYWATER_SPILLED, ObjectId::FOOD_SPILLED, ObjectId::EXP_SPILLED};

/// The object that the current touch has pressed.
Loan<MapObject> selectMapObject;
/// Until the touch becomes a drag.
std::optional<double> pressedAt;

// The dragged object and the flower chosen for it are dropped together, so that no flower stays
// chosen for a drag that is over.
void DropDragChoice() {
  DragObjectMgr::dragObject = nullptr;
  FlowerColliderDetection::Clear();
}

/// Watches for a second tap on the object of the first.
namespace DoubleClickMgr {

/// From one finger-down to the next.
constexpr float intervalTime = 0.3f;

/// The object of a first tap, and when the finger came down on it; none after a double tap.
Loan<MapObject> CurrentSceneObject;
double tappedAt = 0;

/// The window runs from when one finger came down to when the next did. A slow frame takes in a quick second tap a
/// frame or two after it came, and would otherwise count those frames in.
void DoubleClick(const Loan<MapObject>& object, double downAt) {
  const double gap = downAt - tappedAt;
  // Finger-downs at 10.0 and 10.25 seconds on the same object make a double tap. That empties
  // CurrentSceneObject, so a third at 10.4 counts as a first tap again.
  const bool isSecond = CurrentSceneObject == object && gap >= 0 && gap <= intervalTime;
  CurrentSceneObject = isSecond ? nullptr : object;
  tappedAt = downAt;
  if (isSecond) MapMgr::DoubleClick(object);
}

}  // namespace DoubleClickMgr

void PressOn(const Handle<Node>& selection, Vec2 finger, double downAt) {
  if (const Loan<MapObject> object = MapObjectOf(selection)) {
    if (std::ranges::count(kObjectsThatKeepTheirTip, object->Data()->Id()) == 0) MapMgr::HideTip(*object);
    selectMapObject = object;
  } else {
    Debug::Log("当前选择的物体没有MapObject");
  }
  const Loan<MapObject> pressed = selectMapObject;
  if (!pressed) return ClickObjectMgr::PressObject(finger, nullptr);

  // An object that cannot be dragged is still pressed and can be clicked, but dragObject stays
  // empty, and GestureMgr takes a drag on it for a pan of the map.
  if (pressed->CanDrag()) DragObjectMgr::dragObject = pressed;
  if (EditFormationModel::StartOperation()) EditFormationModel::DragCheck(pressed);
  ClickObjectMgr::PressObject(finger, pressed);
  DoubleClickMgr::DoubleClick(pressed, downAt);
}

void OnFingerDown(FingerMgrOperation operation, const FingerEvent& finger) {
  // A second finger sets the carried object down where it is. This must come before
  // DropDragChoice, since DragObjectPostion reads the object that is dropped there.
  if (Input::TouchCount() > 1 && IsDragingObject()) {
    Debug::Log("多手指操作 放到当前位置");
    DragObjectMgr::DragEnd(DragObjectPostion());
  }
  PoolMgr_ObjectTip::RecycleAllDragTip();
  PoolMgr_OutLine.RecycleAllOutline();
  DropDragChoice();
  pressedAt = Time::UnscaledNow();

  if (operation == FingerMgrOperation::OperationObject) {
    PressOn(finger.selection, ScreenGestureTool::ScreenToMap(finger.position), finger.downAt);
  } else {
    ClickObjectMgr::PressObject(Vec2(0), nullptr);
    selectMapObject = nullptr;
  }
}

void OnDrag(FingerMgrOperation operation, const DragGesture& drag) {
  ClickObjectMgr::SelectedMoveMapObject = nullptr;
  if (!selectMapObject) DropDragChoice();
  // Returns before pressedAt is reset, so while the formation is edited a quick release still
  // counts as a click even after the finger has moved.
  if (selectMapObject && EditFormationModel::StartOperation()) return;
  pressedAt.reset();

  const Vec2 finger = ScreenGestureTool::ScreenToMap(drag.position);
  // Without an object operation, or once the pressed object is gone, any drag report closes a drag
  // that may still be open.
  if (operation != FingerMgrOperation::OperationObject || !selectMapObject) {
    DragObjectMgr::DragEnd(finger);
    DragObjectMgr::dragObject = nullptr;
  } else if (drag.phase == GesturePhase::Started) {
    DragObjectMgr::DragStart(finger);
  } else if (drag.phase == GesturePhase::Updated) {
    DragObjectMgr::DragObject(finger);
  } else {
    // Forgotten before DragEnd runs, so a finger-up that follows finds no object to click.
    selectMapObject = nullptr;
    ClickObjectMgr::ExitClickObject();
    DragObjectMgr::DragEnd(finger);
  }
}

void OnFingerUp(FingerMgrOperation operation, const FingerEvent& event) {
  const Vec2 finger = ScreenGestureTool::ScreenToMap(event.position);
  if (operation == FingerMgrOperation::OperationObject) {
    // A release after 0.8 seconds is a click; one after exactly 1 second is not, nor is one whose
    // drag has reset pressedAt.
    const bool isClick = pressedAt && Time::UnscaledNow() - *pressedAt < PRESS_UP_TIME;
    if (isClick && selectMapObject) ClickObjectMgr::ClickObject(finger, selectMapObject);
    return;
  }

  const Loan<MapObject> chosen = ClickObjectMgr::SelectedMoveMapObject;
  const bool canMove = chosen && chosen->CanDrag() && chosen->CurrentStatus != StatusName::Attacking;
  // With no operation the chosen object stays chosen, and a later tap can still send it somewhere.
  if (canMove && operation == FingerMgrOperation::None) return;
  // The object moves only when the tap hit nothing. In either case the choice ends on the next
  // line.
  if (canMove && !event.selection) ClickObjectMgr::ClickToMoveObject(finger);
  ClickObjectMgr::SelectedMoveMapObject = nullptr;
}

void OnPinch() { ClickObjectMgr::SelectedMoveMapObject = nullptr; }

}  // namespace

void Connect() {
  GestureMgr::Event_Drag.Add(&OnDrag);
  GestureMgr::Event_FingerDown.Add(&OnFingerDown);
  GestureMgr::Event_FingerUp.Add(&OnFingerUp);
  GestureMgr::Event_Pinch.Add(&OnPinch);
}

void CancelOperate(Loan<MapObject> object) {
  if (MapMgr::semicircleComponentMapobject == object) MapMgr::semicircleComponentMapobject = nullptr;
  // Each holder is asked in turn, without stopping at the first that had the object, because
  // several can hold it at once.
  bool wasHeld = ClickObjectMgr::CancelOperate(object);
  if (DragObjectMgr::dragObject == object) {
    DropDragChoice();
    wasHeld = true;
  }
  if (DoubleClickMgr::CurrentSceneObject == object) {
    DoubleClickMgr::CurrentSceneObject = nullptr;
    wasHeld = true;
  }
  // An object that nobody held leaves the outlines alone, since they may belong to another one.
  if (!wasHeld) return;
  PoolMgr_OutLine.RecycleAllOutline();
  ClickObjectMgr::PressObject(Vec2(0), nullptr);
}

// dragObject is set by the press alone, so StartResponse has to confirm that the drag has begun.
bool IsDragingObject() { return DragObjectMgr::dragObject && DragObjectMgr::StartResponse(); }

Vec3 DragObjectPostion() { return IsDragingObject() ? DragObjectMgr::dragObject->GetNode().Position() : Vec3(0); }

}  // namespace SceneObjectGestureMgr
