// The statuses in which an object is busy with something else: it is not collected from, and its timers hold still.
#pragma once

#include "game/creatures/i_status.h"

class PausingStatus : public IStatus {
 public:
  void StatusEnter(Loan<MapObject> object) override;
  void StatusUpdate(Loan<MapObject>) override {}
  void StatusQuit(Loan<MapObject> object) override;
};

/// Takes part in a merge, or is being placed by one.
class MergeStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Merge; }
};

/// Previews a merge.
class MergeAnimationStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::MergeAnimation; }
};

class LockStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Lock; }
};

class DragStatus : public PausingStatus {
 public:
  StatusName Name() const override { return StatusName::Drag; }
  void StatusEnter(Loan<MapObject> object) override;
};

namespace MapMgr {

/// Switches to the status unless the object is in it already.
void EnsureStatus(const Loan<MapObject>& object, StatusName status);

}  // namespace MapMgr
