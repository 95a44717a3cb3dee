// The merge of objects that stand on cells.
#include "engine/input/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/bombs.h"
#include "game/creatures/status_machine.h"
#include "game/defence/land_effects.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_pools.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/once_merge_record.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kSpecialOfferShownEvent = 10601;
constexpr float kNewbornScale = 0.7f;

/// Special offers get the first choice of cells, the one that was rolled last before the others.
void PutSpecialOffersFirst(std::vector<MergeData>& outputs) {
  // Each special offer found is moved to the front and the rest keep their order: A, S1, B, S2
  // becomes S1, A, B, S2 and then S2, S1, A, B. The rotation touches nothing behind the current
  // element, so the loop can go on.
  for (auto output = outputs.begin(); output != outputs.end(); ++output) {
    if (output->IsSpecialItem()) std::rotate(outputs.begin(), output, output + 1);
  }
}

/// Keeps the node's depth, which is its place in the drawing order.
void ShowAt(Node& node, Vec2 position) { node.SetPosition(Vec3(position, node.Position().z)); }

}  // namespace

// Changes the grid and completes the report before any animation starts; the animations then play
// out a result that is already settled. The steps depend on their order: cells are emptied before
// anything is laid, and the request goes out after the last entry was added.
void OnceMergeRecord::StartMerge(Point target, const MapObjectList& willCrowdOutList) {
  // Goes first, because it clears the report that later steps add to and sets tagerGrid_, from
  // which FindRoom searches.
  Server_MergeReadyData(target);
  willCrowdOutList_ = willCrowdOutList;
  existMergeRelationship_ = willCrowdOutList.empty();
  const Vec3 position = MapMgr::GetWorldPosByPoint(target);

  CountTasks();
  // Experience counts the consumed objects alone: if 7 take part and 1 is left over, the count is
  // 6.
  Server_AddExpList(mergeId_, ParticipantCount() - MergeLeftoverCount(ParticipantCount()));
  std::vector<MergeData> outputs = RollOutputs(target);
  PutSpecialOffersFirst(outputs);

  mergeCrowdOutList_ = LiftParticipants();
  ConsumeParticipants();
  // The occupants leave their cells too, so that both placing paths start from a cleared area.
  for (const Loan<MapObject>& occupant : willCrowdOutList_) MapMgr::TakeOutGridEntityByMapObject(occupant);
  existMergeRelationship_ ? StartMergeForMergePrioritize(outputs) : StartMergeForCrowdOutPrioritize(outputs);
  // By now trophyBallList_ holds the outputs that found no room, which is what the ball has to
  // carry.
  if (const Loan<MapObject> ball = PackTheRest(position)) Server_MergeAddFloatingObject(*ball);
  Server_RequestMergeObject();

  // The gathering is played with copies, since ConsumeParticipants has already recycled the
  // originals.
  AnimMgr::PlayMergeAnimation(position, copyWillMergeList_, Callback(&OnceMergeRecord::CongregateTimerCallBack));
  AnimMgr::PlayMergeToSelfAnimation(animationOutputDic_, Callback(&OnceMergeRecord::SpreadOutTimerCallBack));
}

/// What stood in the way goes back to its cells first; the outputs may not take them.
void OnceMergeRecord::StartMergeForCrowdOutPrioritize(const std::vector<MergeData>& mapObjectDatas) {
  // StaticPos still gives the old anchor after the object was lifted. Occupants return to where
  // they stood, so no move is reported for them.
  for (const Loan<MapObject>& occupant : willCrowdOutList_) PutBack(occupant, occupant->StaticPos());
  StartMergeForMergePrioritize(mapObjectDatas);
}

void OnceMergeRecord::StartMergeForMergePrioritize(const std::vector<MergeData>& mapObjectDatas) {
  trophyBallList_.clear();
  for (const Loan<MapObject>& leftover : mergeCrowdOutList_) PlaceLeftover(leftover);
  for (const MergeData& output : mapObjectDatas) PlaceOutput(output);
}

/// Takes all of them off their cells, and gives those that are left over; the others stay listed.
MapObjectList OnceMergeRecord::LiftParticipants() {
  // Read before the list is emptied below. The first participants in the list become the
  // leftovers: with 5 objects and a count of 2, the first two are returned and the other three are
  // consumed and reported as removed.
  const size_t leftoverCount = MergeLeftoverCount(ParticipantCount());
  MapObjectList leftovers;
  for (const Loan<MapObject>& participant : std::exchange(willMergeList_, {})) {
    // The land is cured for every participant, also for one that turns out to be a leftover, and
    // before it is taken off its cells.
    CureLandUnder(*participant);
    MapMgr::EnsureStatus(participant, StatusName::Merge);
    MapMgr::TakeOutGridEntityByMapObject(participant);
    if (leftovers.size() < leftoverCount) {
      leftovers.push_back(participant);
      continue;
    }
    willMergeList_.push_back(participant);
    Server_MergeRemoveList(participant->StaticPos(), participant->Data()->Id());
  }
  return leftovers;
}

void OnceMergeRecord::CureLandUnder(const MapObject& participant) {
  for (const Point point : FootprintOf(participant)) {
    const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
    // Skipping cured cells keeps the effect, the task count and the report to one entry per cell
    // that really changes, even where a footprint spans several.
    if (cell->State() == MapGridState::UnlockAndCured) continue;
    cell->GridStateChange(MapGridState::UnlockAndCured);
    MapMgr::CreateFightDefUnlockAnimationLandEffect(MapMgr::GetWorldPosByPoint(point));
    TaskMgr::UpdateTask(TaskType::Merge_Purification_DeadLand, 1);
    Server_MergeAddCureTerrain(point);
  }
}

void OnceMergeRecord::ConsumeParticipants() {
  // The copies must be made while the originals are still intact; recycling follows below.
  copyWillMergeList_ = CopyMapObjectPropertiesModel::GetCopyMergeMapObject(willMergeList_);
  for (const Loan<MapObject>& copy : copyWillMergeList_) {
    const Handle<SkeletonAnimation>& figure = copy->skeletonAnimation;
    // A copy without a skeleton is left as it is, and one that is already idle is not restarted.
    if (figure && figure->Current() != MapObject::SkeletonAnimation_Idle)
      figure->Loop(MapObject::SkeletonAnimation_Idle);
  }
  for (const Loan<MapObject>& participant : std::exchange(willMergeList_, {})) {
    // LiftParticipants put the object into the Merge status; it goes back to Idle before it is
    // recycled.
    MapMgr::SwitchStatus(participant, StatusName::Idle);
    MapMgr::TakeOutMapGridEntityRecycle(participant);
  }
}

/// Lays a lifted object, which is still seen where it was until it spreads out.
void OnceMergeRecord::PutBack(const Loan<MapObject>& object, Point anchor) {
  // Laying the object on its cell would otherwise decide where it is seen, so the position is
  // saved and put back for the animation to start from.
  const Vec3 shown = object->GetNode().Position();
  MapMgr::SetGridEntityByPoint(anchor, object);
  object->GetNode().SetPosition(shown);
  Spread(object, anchor);
}

void OnceMergeRecord::PlaceLeftover(const Loan<MapObject>& leftover) {
  const int id = leftover->Data()->Id();
  const Point before = leftover->StaticPos();
  // It comes before the outputs, so at least its own cells are still free.
  const Point after = FindRoom(*leftover->Data()->basicTableData).value_or(before);
  PutBack(leftover, after);
  Server_MergeAddMoveObject(before, after, id);
}

void OnceMergeRecord::PlaceOutput(const MergeData& output) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(output.PlacedId());
  // Objects that are detached from the grid need no free cells and skip the search.
  if (row->detachGrid) return PlaceFloatingOutput(output);
  const std::optional<Point> anchor = FindRoom(*row);
  // Without room the output is not lost: one piece of its original id waits in trophyBallList_ for
  // PackTheRest.
  if (!anchor) return trophyBallList_.push_back({output.originData->id, 1});

  const Loan<MapObject> object = MapMgr::AddOneMapObject_Ground(*anchor, row->id);
  // Counted only when the merge pushed nothing out of the way.
  if (output.IsSpecialItem() && existMergeRelationship_)
    GameAnalysisMgr::GameAnalysisMethod(kSpecialOfferShownEvent, output.originData->id);
  // The object already owns its anchor cell but starts, hidden, at the target cell.
  // CongregateTimerCallBack shows it there, and the spreading animation takes it to the anchor.
  ShowAt(object->GetNode(), MapMgr::GetWorldPosByPoint(tagerGrid_));
  object->SetActive(false);
  AdditionalProcessingForMergeOutPuts(output, *object);
  Spread(object, *anchor);
}

void OnceMergeRecord::PlaceFloatingOutput(const MergeData& output) {
  const Vec3 position = MapMgr::GetWorldPosByPoint(tagerGrid_);
  const Loan<MapObject> object = MapMgr::AddOneMapObject_Floating(output.originData->id, position);
  if (!object) return;
  AdditionalProcessingForMergeOutPuts(output, *object);
  Spread(object, tagerGrid_);
  object->SetActive(false);
  // It sets off from the pointer if nothing was crowded out, otherwise from the target cell.
  ShowAt(object->GetNode(),
         existMergeRelationship_ ? ScreenGestureTool::ScreenToMap(Input::PointerPosition()) : Vec2(position));
}

/// Holds the object still until it has moved out to the cell.
void OnceMergeRecord::Spread(const Loan<MapObject>& object, Point cell) {
  // SpreadOutTimerCallBack ends this status. Leftovers and returned occupants pass through here as
  // well, so newbornList_ holds more than the new outputs.
  MapMgr::EnsureStatus(object, StatusName::Merge);
  animationOutputDic_.Add(object, MapMgr::GetMapGrid(cell));
  newbornList_.push_back(object);
}

std::optional<Point> OnceMergeRecord::FindRoom(const MapObjectTableData& row) const {
  // The first cell of the footprint found serves as the anchor.
  const std::optional<Footprint> room = MapMgr::GetCanBePlaceGrids(tagerGrid_, row);
  return room ? std::optional(room->front()) : std::nullopt;
}

void OnceMergeRecord::AdditionalProcessingForMergeOutPuts(const MergeData& mergeData, MapObject& mapObject) {
  FillSpecialBall(mapObject, mergeData);
  // Ground objects are reported as such. Of the floating ones only monsters are reported here; the
  // loot ball gets its own entry in StartMerge.
  if (!mapObject.Data()->IsFloatingObject()) return Server_MergeAddObject(mapObject);
  if (mapObject.Data()->MapObjectGroup() == MapobjectGroupEnum::Monster) Server_MergeAddMonsterObject(mapObject);
}

// The steps that write the report are for the base camp only; elsewhere the merge is not reported.

void OnceMergeRecord::Server_AddExpList(int id, int count) {
  if (!ComUtil::CanSendToServer()) return;
  mergeSendData_.set_addexp(ComUtil::GetMergeExp(TableDataMgr::GetSingleMapObjectTableData(id)->level, count));
}

void OnceMergeRecord::Server_MergeReadyData(Point tagertGrid) {
  tagerGrid_ = tagertGrid;
  // The record's report starts empty, so entries of an earlier use cannot mix with those of this
  // merge.
  mergeSendData_.Clear();
}

void OnceMergeRecord::Server_MergeAddCureTerrain(Point point) {
  if (!ComUtil::CanSendToServer()) return;
  data::Coordinate& cured = *mergeSendData_.add_terrainlist();
  cured.set_x(point.x);
  cured.set_y(point.y);
}

void OnceMergeRecord::Server_MergeRemoveList(Point tagertPoint, int id) {
  // Called after the object left its cells but before it is recycled, while its id and old anchor
  // can still be read.
  if (ComUtil::CanSendToServer())
    *mergeSendData_.add_removecoordinate() = ComUtil::ConvertPointToCoordinateData(tagertPoint, id);
}

void OnceMergeRecord::Server_MergeAddMoveObject(Point beforePoint, Point afterPoint, int id) {
  if (!ComUtil::CanSendToServer()) return;
  network::MoveObject& move = *mergeSendData_.add_movelist();
  *move.mutable_before() = ComUtil::ConvertPointToCoordinateData(beforePoint, id);
  *move.mutable_after() = ComUtil::ConvertPointToCoordinateData(afterPoint, id);
}

void OnceMergeRecord::Server_MergeAddObject(const MapObject& mapObject) {
  if (ComUtil::CanSendToServer()) *mergeSendData_.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(mapObject);
}

void OnceMergeRecord::Server_MergeAddMonsterObject(const MapObject& mapObject) {
  if (ComUtil::CanSendToServer()) *mergeSendData_.add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(mapObject);
}

void OnceMergeRecord::Server_MergeAddFloatingObject(const MapObject& mapObject) {
  // The report has a single field for a floating object, so a second call would replace the first
  // ball.
  if (ComUtil::CanSendToServer())
    *mergeSendData_.mutable_addfloating() = ComUtil::ConvertMapObjectGameDataToFloatingInfo(*mapObject.Data());
}

void OnceMergeRecord::Server_RequestMergeObject() const {
  if (!ComUtil::CanSendToServer()) return;
  GameMgr::GameNetMgr().CacheSend(cmd::MergeObject, mergeSendData_, MergeObjectEventCallBack(mergeSendData_), "合成");
}

ServerCallback OnceMergeRecord::MergeObjectEventCallBack(const network::MergeObjectEvent& sent) {
  // The number is copied into the callback because the reply arrives later, when the message may
  // no longer exist. The player's experience is raised on the reply and not when the request is
  // sent.
  const int exp = static_cast<int>(sent.addexp());
  return OnReply([exp] { ComUtil::ModifySupplies(data::VariableExp, exp); });
}

void OnceMergeRecord::CongregateTimerCallBack() {
  SoundMgr::PlayGameVioce(Sounds::kMerge);
  // newbornList_ is still needed after this: the loop below shows the objects that wait in it.
  ClearData();
  for (const Loan<MapObject>& object : newbornList_) {
    if (!object) continue;
    // Newborns appear at 0.7 of the node's local scale, before they spread out.
    object->GetNode().SetLocalScale(kNewbornScale);
    object->SetActive(true);
  }
  MapMgr::BombMergeResponse(mergeTableDataList_, {tagerGrid_});
  // With nothing to spread out, SpreadOutTimerCallBack would not come to close the record, so it
  // is closed here.
  if (newbornList_.empty()) useOver_ = true;
}

void OnceMergeRecord::SpreadOutTimerCallBack() {
  for (const Loan<MapObject>& object : newbornList_) {
    // The callback may come once for each moved object; setting Idle again and marking the record
    // as done again do no harm to the outcome.
    if (object) MapMgr::EnsureStatus(object, StatusName::Idle);
  }
  MapMgr::OnceMergeComplete(mergeId_);
  useOver_ = true;
}
