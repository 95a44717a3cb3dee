#include "game/effects/miracle_level_up.h"

#include "game/map/input/gesture_mgr.h"

REGISTER_COMPONENT(MiracleLevelUp)

void MiracleLevelUp::OnAwake() {
  wateringButton->onClick.Add(this, [] {});
}

// While it shows, a touch on the map is the panel's to see; it does not act on one yet.
void MiracleLevelUp::OnEnable() {
  GestureMgr::Event_FingerDown.Add(this, [](FingerMgrOperation, const FingerEvent&) {});
  GestureMgr::Event_Drag.Add(this, [](FingerMgrOperation, const DragGesture&) {});
}

void MiracleLevelUp::OnDisable() {
  GestureMgr::Event_FingerDown.RemoveAll(this);
  GestureMgr::Event_Drag.RemoveAll(this);
}
