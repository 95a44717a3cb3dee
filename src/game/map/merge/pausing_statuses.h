// The statuses in which an object is busy with something else: it is not collected from, and its timers hold still.
#pragma once

#include "game/creatures/i_status.h"

namespace MapMgr {

// Entering one of them breaks off the object's collecting and freezes its timers; leaving it lets them run again.
// Nothing runs on dead land, so an object there is neither frozen nor unfrozen.
void MergeStatusEnter(Loan<MapObject> object);
void MergeStatusUpdate(Loan<MapObject> object);
void MergeStatusQuit(Loan<MapObject> object);
void MergeAnimationStatusEnter(Loan<MapObject> object);
void MergeAnimationStatusQuit(Loan<MapObject> object);
void LockStatusEnter(Loan<MapObject> object);
void LockStatusQuit(Loan<MapObject> object);
/// A creature in the player's hand stands still in its idle animation.
void DragStatusEnter(Loan<MapObject> object);
void DragStatusQuit(Loan<MapObject> object);

/// Switches to the status unless the object is in it already.
void EnsureStatus(const Loan<MapObject>& object, StatusName status);

}  // namespace MapMgr

class PausingStatus : public IStatus {
 public:
  void StatusUpdate(Loan<MapObject>) override {}
};

/// Takes part in a merge, or is being placed by one.
class MergeStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Merge; }
  void StatusEnter(Loan<MapObject> object) override { MapMgr::MergeStatusEnter(object); }
  void StatusUpdate(Loan<MapObject> object) override { MapMgr::MergeStatusUpdate(object); }
  void StatusQuit(Loan<MapObject> object) override { MapMgr::MergeStatusQuit(object); }
};

/// Previews a merge.
class MergeAnimationStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::MergeAnimation; }
  void StatusEnter(Loan<MapObject> object) override { MapMgr::MergeAnimationStatusEnter(object); }
  void StatusQuit(Loan<MapObject> object) override { MapMgr::MergeAnimationStatusQuit(object); }
};

/// Busy in a move, a spawn, a build, a death or another show that must not be disturbed.
class LockStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Lock; }
  void StatusEnter(Loan<MapObject> object) override { MapMgr::LockStatusEnter(object); }
  void StatusQuit(Loan<MapObject> object) override { MapMgr::LockStatusQuit(object); }
};

/// In the player's hand.
class DragStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Drag; }
  void StatusEnter(Loan<MapObject> object) override { MapMgr::DragStatusEnter(object); }
  void StatusQuit(Loan<MapObject> object) override { MapMgr::DragStatusQuit(object); }
};
