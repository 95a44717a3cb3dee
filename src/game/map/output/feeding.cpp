/*
 * Feeds map objects with other objects and replaces a target that can take no more with its
 * output. A drop enters at `FeedWithFood`, which picks the target through
 * `DragEnForFeedBehaviorResponse` and feeds it in `FedMapObject`. Along the way these steps fill
 * the shared `feedReport`, which is sent at the end if sending is allowed.
 */
#include "game/map/output/feeding.h"

#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

/// The meal that is being fed, as the server is to hear of it.
network::FeedObjectEvent feedReport;

bool IsHungry(const Loan<MapObject>& object) {
  return object && object->Data()->CanBeFed() && object->Data()->CanGoOnFeed();
}

// Expects a target with a feed rule, which `FedMapObject` has made sure of by finding the food in
// it. If the draw yields no row, the target stays on the map and the report is not marked as
// finished.
void TurnIntoOutput(const Loan<MapObject>& target) {
  const auto rule = TableDataMgr::GetSingleFeedEventTableData(target->Data()->Id());
  const auto row = TableDataMgr::RandomOutput(rule->output);
  if (!row) return;
  const Article article{row->id, TableDataMgr::GetRandomValue(rule->outputCount)};
  // Read while the target still exists, because the output appears where it stood.
  const Vec3 position = target->GetNode().Position();

  RemoveOneMapObject(target);
  feedReport.set_finished(true);
  const OutputReturnData feedOutputReturnData = OutputOneSceneObject(article, position, true);
  for (const Loan<MapObject>& placed : feedOutputReturnData.buildMapObject) {
    *feedReport.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*placed);
  }
  // What found no room goes into a trophy ball, which is reported only if it could be created.
  if (feedOutputReturnData.notPutInList.empty()) return;
  if (const Loan<MapObject> ball = AddTrophyBallEntityByPos(feedOutputReturnData.notPutInList)) {
    *feedReport.mutable_addfloating() = ComUtil::ConvertMapObjectGameDataToFloatingInfo(*ball->Data());
  }
}

}  // namespace

std::optional<int> CanBeUsedAsFood(int draggedId, int targetId) {
  const auto rule = TableDataMgr::TryGetSingleFeedEventTableData(targetId);
  if (!rule) return {};
  // A flat list of pairs, food id then progress. With {101, 5, 102, 8}, food 102 matches at index
  // 2 and yields 8. A last id without a progress is never read.
  const std::vector<int>& foodAndProgress = rule->consumable;
  for (size_t i = 0; i + 1 < foodAndProgress.size(); i += 2) {
    if (foodAndProgress[i] == draggedId) return foodAndProgress[i + 1];
  }
  return {};
}

bool DragEnForFeedBehaviorResponse(int draggedId, Loan<MapObject> underFinger, Point lastValidCell) {
  // The cell counts only when the object under the finger is not hungry. A hungry one that refuses
  // this food ends the attempt.
  const Loan<MapObject> target = IsHungry(underFinger) ? underFinger : GetEntity(lastValidCell);
  return IsHungry(target) && FedMapObject(draggedId, target);
}

bool FedMapObject(int draggedId, Loan<MapObject> target) {
  // Also turns away an object that is hungry but not listed, before its data is touched.
  if (std::ranges::count(FeedEntityList(), target) == 0) return false;
  MapObjectGameData& data = *target->Data();
  const std::optional<int> progress = CanBeUsedAsFood(draggedId, data.Id());
  if (!progress) return false;

  data.feedProgress += *progress;
  target->ShowFeedProgressBarProgressbar(data.feedProgress, data.feedMaxProgress);
  *feedReport.mutable_target() = ComUtil::ConverMapObjectToObjectInfo(*target);
  // The target is copied into the report before this branch, since `TurnIntoOutput` removes it
  // from the map.
  if (!data.CanGoOnFeed()) {
    TurnIntoOutput(target);
  } else {
    const Point anchor = target->StaticPos();
    UpdateLocalGridMapDBValue(true, anchor.x, anchor.y, GetMapGrid(anchor));
  }
  return true;
}

bool FeedWithFood(Loan<MapObject> food, Loan<MapObject> underFinger, Point lastValidCell) {
  // Starts afresh for each drop, so nothing of an earlier or refused meal gets into this report.
  feedReport.Clear();
  *feedReport.mutable_food() = ComUtil::ConvertPointToCoordinateData(food->StaticPos(), food->Data()->Id());
  if (!DragEnForFeedBehaviorResponse(food->Data()->Id(), underFinger, lastValidCell)) return false;
  // Comes after the feeding, which may still refuse, and after the food's position and id have
  // been read.
  RemoveOneMapObject(food);
  // Like every other change of the camp, so that neither a new login nor a rollback undoes the meal.
  if (ComUtil::CanSendToServer()) GameMgr::GameNetMgr().CacheSend(cmd::FeedObject, feedReport);
  return true;
}

Loan<MapObject> FindFeedEntity(const MapObjectGameData& data) { return FindByData(FeedEntityList(), data); }

void InitFeedMgrData() { ClearFeedEntity(); }

}  // namespace MapMgr
