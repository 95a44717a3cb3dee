// The merge of creatures that the player has picked in the collection.
#include "game/animation/anim_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/once_merge_record.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"

// Settles the whole merge at once and hides the results until the creatures have flown together.
// The caller gets the built objects while they are still inactive.
std::optional<OutputReturnData> OnceMergeRecord::StartMergeFloating(Vec3 position, Point particlesFrom) {
  constexpr float kFlightSeconds = 0.3f;
  const Vec3 target(Vec2(position), 0);

  CountTasks();
  if (MergeLeftoverCount(ParticipantCount()) > 0) {
    willMergeList_.clear();  // they stay in play, and are not ours to give back
    // No animation will run to finish this record, so it is marked as done here and the next
    // OpenRecord drops it.
    useOver_ = true;
    return {};
  }
  for (const Loan<MapObject>& creature : willMergeList_) {
    MapMgr::EnsureStatus(creature, StatusName::Merge);
    MapMgr::TakeOutMonsterEntity(creature);
  }

  OutputReturnData result{.outputResultType = OutputResultEnum::All};
  for (const MergeData& output : RollOutputs(particlesFrom)) PlaceAround(target, output, result);
  // The ball is packed after all outputs were tried, since PlaceAround fills its contents with
  // those that could not be built.
  if (const Loan<MapObject> ball = PackTheRest(target)) result.AddBuilt(ball);
  newbornList_ = result.buildMapObject;
  for (const Loan<MapObject>& object : newbornList_) object->SetActive(false);

  // willMergeList_ stays filled during the flight; the callback recycles the creatures.
  AnimMgr::PlayFloatingMergeAnimation(target, willMergeList_, kFlightSeconds,
                                      Callback(&OnceMergeRecord::FloatingCongregateTimerCallBack));
  return result;
}

void OnceMergeRecord::PlaceAround(Vec3 position, const MergeData& output, OutputReturnData& result) {
  const Loan<MapObject> object = MapMgr::OutputOneMapObject(output.PlacedId(), {.postion = position});
  // The loot ball gets one piece of the original id, not of the id that was tried for placing.
  if (!object) return trophyBallList_.push_back({output.originData->id, 1});
  FillSpecialBall(*object, output);
  result.AddBuilt(object);
}

void OnceMergeRecord::FloatingCongregateTimerCallBack() {
  SoundMgr::PlayGameVioce(Sounds::kMerge);
  for (const Loan<MapObject>& creature : std::exchange(willMergeList_, {})) {
    // An object may have gone during the flight, so both loops skip empty loans.
    if (!creature) continue;
    MapMgr::EnsureStatus(creature, StatusName::Idle);
    MapMgr::TakeOutMonsterEntityRecycle(creature);
  }
  for (const Loan<MapObject>& object : newbornList_) {
    if (!object) continue;
    object->SetActive(true);
    MapMgr::EnsureStatus(object, StatusName::Idle);
  }
  MapMgr::OnceMergeComplete(mergeId_);
  useOver_ = true;
}
