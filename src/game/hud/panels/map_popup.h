// A popup that stands at a map object, and closes as soon as the player does something else on the map.
#pragma once

#include "game/map/input/gesture_mgr.h"
#include "game/map/model/map_fwd.h"
#include "ui/bindable_view.h"

/// The tap that opens it and one more on the same object keep it open.
class MapPopup : public BindableView {
 protected:
  /// For each filling of the popup.
  void OpenOn(Loan<MapObject> object);
  /// Forgets the object, and gives it.
  Loan<MapObject> Release();
  const Loan<MapObject>& Subject() const { return subject_; }

  /// The player has turned to something else.
  virtual void Dismiss() = 0;
  /// It listens only while it is shown. An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The gestures that close it.
  void Event_FingerDown(FingerMgrOperation operation, const FingerEvent& finger);
  void Event_Drag() { Dismiss(); }
  void Event_ClickObjectInPeriodTimeLiftUp(Vec2 finger, const Loan<MapObject>& tapped);

  Loan<MapObject> subject_;
  int clickCount_ = 0;
};
