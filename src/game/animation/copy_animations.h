// Animations that copies play while the real objects wait, hidden, on their cells.
#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/tween/tween.h"

class MapObject;

/// What one such animation has hidden and borrowed, so that it can be undone at any moment.
class AnimMgrClass {
 public:
  struct StandIn {
    Loan<MapObject> mapObject;
    Loan<MapObject> copy;
  };

  /// Hides the object, and gives the copy that stands in for it.
  Loan<MapObject> Replace(const Loan<MapObject>& mapObject);
  /// Locks and hides new objects, which get their copies later.
  void Hold(const std::vector<Loan<MapObject>>& objects);
  /// Forgets the held objects that have gone meanwhile. False if none is left.
  bool MakeCopies();
  /// Stops the tweens, returns the copies, and shows and unlocks the objects. The record is empty afterwards.
  void Clear();

  std::vector<StandIn> standIns;
  std::vector<Tween> tweenList;

 private:
  bool locks_ = false;
};

namespace AnimMgr {

/// An empty record that `ClearAnimation` clears unless it has been finished.
Ref<AnimMgrClass> NewCopyRecord();
/// Clears the record and forgets it.
void FinishCopyRecord(Ref<AnimMgrClass> record);
void ClearCopyRecords();

/// Drops the object from above the screen.
void PlayComeDownAnimation(Handle<MapObject> mapObject);
/// Locks and hides the new objects; after `time` they spring from the producer's top and fly to their cells.
void PlayDerivativeAnimation(Handle<MapObject> producer, float time,
                             const std::vector<Loan<MapObject>>& buildMapObject);
/// Likewise, but they fade in where they stand.
void PlayBuildFromDieAnimation(Handle<MapObject> dying, float time, const std::vector<Loan<MapObject>>& buildMapObject);
/// Shrinks the object away. It stays hidden; the callback decides its fate.
void PlayDisappearAnimation(Handle<MapObject> mapObject, std::function<void(Handle<MapObject>)> callBack = {});

}  // namespace AnimMgr
