/*
 * Turns a checked preview or a group of creatures into a merge record, starts it and then informs
 * the devices and the festival that depend on merges. Records stay in one list while their
 * animations run, and finished ones are dropped when the next is opened. A ground merge takes its
 * participants from the lists that the preceding check filled, so the check and Merge belong
 * together. The target cell it leaves in mergeStartGrid is used by later creature merges.
 */
#include "game/map/merge/merge.h"

#include "game/activities/activity_model.h"
#include "game/activities/specia_festive_model.h"
#include "game/app/game_mgr.h"
#include "game/creatures/devices.h"
#include "game/effects/map_object_outline.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/merge/once_merge_record.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

std::vector<Ref<OnceMergeRecord>> onceMergeRecordList;

Ref<OnceMergeRecord> OpenRecord(MapObjectList participants) {
  // Finished records are cleared out here and not in their own callbacks, so a record is not
  // removed from the list while its callback is still running.
  std::erase_if(onceMergeRecordList, [](const Ref<OnceMergeRecord>& record) { return record->UseOver(); });
  onceMergeRecordList.push_back(MakeRef<OnceMergeRecord>(std::move(participants)));
  ResetMergeVariable();
  return onceMergeRecordList.back();
}

/// Ends the preview.
void ReadyEnterMerge(const MapObjectList& objects) {
  for (const Loan<MapObject>& object : objects) {
    EnsureStatus(object, StatusName::Merge);
    // Running preview tweens would keep moving the node against the merge.
    Tweens::Kill(object->GetNode());
  }
}

/// Tells everything that counts merges.
void MergeRelatedCount(int mergeId, Point point) {
  ConversionDeviceTaskCheck();
  HolyWaterCollectorAddCheck();
  WeatherChangeDeviceAddCheck();
  // The festival output is limited to the base camp and to the time when the activity is open.
  if (GameMgr::GetGameState() == GameState::MainScene && ActivityModel::IsOpen(data::ActivityTypeFestival))
    SpeciaFestiveModel::CheckAndOutPutSpeciaFestiveMapObject(mergeId, point);
}

}  // namespace

void Merge(Loan<MapObject> object, const Ref<MapGrid>& tagertGrid) {
  PoolMgr_OutLine.RecycleAllMergeOutLine();
  // The dragged object must head the list of the last check; otherwise that list belongs to
  // another object or is empty. The outlines are gone by then in either case.
  if (JudgeMergeList.empty() || JudgeMergeList.front() != object) return;
  const Point target = tagertGrid->GetPoint();
  mergeStartGrid = target;
  // Copies are taken because OpenRecord resets the shared merge variables before StartMerge uses
  // the crowded-out list.
  const MapObjectList participants = JudgeMergeList;
  const MapObjectList crowdedOut = resetPosList;
  ReadyEnterMerge(participants);
  ReadyEnterMerge(crowdedOut);

  const Ref<OnceMergeRecord> record = OpenRecord(participants);
  record->StartMerge(target, crowdedOut);
  MergeRelatedCount(record->MergeId(), target);
}

std::optional<OutputReturnData> FloatingMerge(const MapObjectList& monsters, Vec3 mergePostion) {
  if (monsters.empty()) return {};
  // The creatures turn towards the given position, although the merge itself takes place in the
  // middle of the view.
  for (const Loan<MapObject>& monster : monsters) monster->UpdateDirection(mergePostion);

  const Ref<OnceMergeRecord> record = OpenRecord(monsters);
  const Vec3 middle(ScreenGestureTool::MapCameraPos(), 0);
  std::optional<OutputReturnData> result =
      record->StartMergeFloating(middle, mergeStartGrid.value_or(GetPointByWorld(middle)));
  MergeRelatedCount(record->MergeId(), GetPointByWorld(mergePostion));
  return result;
}

void OnceMergeComplete(int mapObjectId) { OneMergeCompleteCallBack.Raise(mapObjectId); }

void MergeRecycleRecommend() {
  // The shared list is emptied before the records are cleared, so the loop runs over its own copy.
  for (const Ref<OnceMergeRecord>& record : std::exchange(onceMergeRecordList, {})) record->ClearData();
}

}  // namespace MapMgr
