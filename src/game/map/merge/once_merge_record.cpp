/*
 * Holds what both kinds of merge share: the participants, the rolls, the task counts and the way
 * to abandon a merge. The first participant gives the merge its id. The number of rolls and the
 * task for five are read from willMergeList_, so both have to be settled before that list is
 * emptied.
 */
#include "game/map/merge/once_merge_record.h"

#include "game/map/manager/object_pools.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"

// Needs at least one participant, since at(0) throws on an empty list. The id is read from the
// member because the parameter has been moved from by then.
OnceMergeRecord::OnceMergeRecord(MapObjectList participants)
    : willMergeList_(std::move(participants)), mergeId_(willMergeList_.at(0)->Data()->Id()) {
  for (const Loan<MapObject>& participant : willMergeList_)
    mergeTableDataList_.push_back(participant->Data()->basicTableData);
}

void OnceMergeRecord::ClearData() {
  // The list is emptied before the objects go back, so a second call finds nothing to recycle
  // twice.
  for (const Loan<MapObject>& participant : std::exchange(willMergeList_, {})) {
    if (participant) MapMgr::TakeOutEntity_RecycleToIdPool(participant);
  }
  for (const Loan<MapObject>& copy : std::exchange(copyWillMergeList_, {})) {
    if (copy) CopyMapObjectPropertiesModel::RecycleMergeMapObject(copy);
  }
}

void OnceMergeRecord::CountTasks() const {
  constexpr int kBonusGroup = 5;
  TaskMgr::UpdateTask(TaskType::Merge_Item, mergeTableDataList_.front(), 1);
  if (ParticipantCount() == kBonusGroup) TaskMgr::UpdateTask(TaskType::Merge_Five_Item, mergeTableDataList_.front(), 1);
}

std::vector<MergeData> OnceMergeRecord::RollOutputs(Point origin) const {
  std::vector<MergeData> outputs;
  // Five participants give 5 % 5 / 3 + 2 * 1 = 2 separate rolls, whose results are joined.
  for (int rolls = MergeRollCount(ParticipantCount()); rolls > 0; --rolls)
    std::ranges::move(MapMgr::GetMergeData(mergeId_, origin), std::back_inserter(outputs));
  return outputs;
}

void OnceMergeRecord::FillSpecialBall(MapObject& object, const MergeData& output) {
  if (!object.Data()->IsSpecialBall()) return;
  object.Data()->storeDataList.push_back({output.originData->id, 1});
  object.InitSpecialBall();
}

Loan<MapObject> OnceMergeRecord::PackTheRest(Vec3 position) const {
  if (trophyBallList_.empty()) return {};
  const Loan<MapObject> ball = MapMgr::AddTrophyBallEntityByPos(trophyBallList_);
  ball->GetNode().SetPosition(Vec3(Vec2(position), ball->GetNode().Position().z));
  return ball;
}

Action OnceMergeRecord::Callback(void (OnceMergeRecord::*method)()) {
  // Holds the record weakly, so a waiting callback does not keep it alive. The record must be
  // owned by a shared_ptr, or the callback does nothing.
  return [weak = weak_from_this(), method] {
    if (const auto record = weak.lock()) std::invoke(method, *record);
  };
}
