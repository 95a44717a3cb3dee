/*
 * Holds the object that a popup stands at and turns the map's gestures into calls of Dismiss,
 * which each popup defines. OpenOn takes the object, the listeners live from OnEnable to
 * OnDisable, and Release hands the object out once, after which it gives an empty loan.
 */
#include "game/hud/panels/map_popup.h"

#include "game/map/input/click_object_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/view/map_object.h"

void MapPopup::OpenOn(Loan<MapObject> object) {
  // Compared before the subject is replaced: a first filling counts 1, a second on the same object
  // 2, and then a tap on it dismisses.
  clickCount_ = object == subject_ ? clickCount_ + 1 : 1;
  subject_ = std::move(object);
}

Loan<MapObject> MapPopup::Release() {
  clickCount_ = 0;
  return std::exchange(subject_, {});
}

void MapPopup::Event_FingerDown(FingerMgrOperation operation, const FingerEvent&) {
  if (operation == FingerMgrOperation::OperationMap || operation == FingerMgrOperation::OperationTerrain) Dismiss();
}

void MapPopup::Event_ClickObjectInPeriodTimeLiftUp(Vec2 /*finger*/, const Loan<MapObject>& tapped) {
  if (!tapped || tapped != subject_ || clickCount_ > 1) Dismiss();
}

void MapPopup::OnEnable() {
  GestureMgr::Event_Drag.Add(this, &MapPopup::Event_Drag);
  GestureMgr::Event_FingerDown.Add(this, &MapPopup::Event_FingerDown);
  ClickObjectMgr::Event_ClickObject.Add(this, &MapPopup::Event_ClickObjectInPeriodTimeLiftUp);
}

void MapPopup::OnDisable() {
  GestureMgr::Event_Drag.RemoveAll(this);
  GestureMgr::Event_FingerDown.RemoveAll(this);
  ClickObjectMgr::Event_ClickObject.RemoveAll(this);
  Release();
}
