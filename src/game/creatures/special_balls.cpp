/*
 * Ends the countdown of a paid object once it is bought, and swaps a ball for the first article in
 * its store. The swap looks for room first, so a refusal changes nothing, and then wraps the
 * exchange on the map in one report to the server.
 */
#include "game/creatures/special_balls.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/creatures/object_lists.h"
#include "game/hud/tips.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/placement.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/stock_messages.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr TextId kNoRoomText{201000021};
constexpr int kBallOpenedEvent = 10602;

}  // namespace

void UnlockSpecialOver(Loan<MapObject> object) {
  if (!limitedTimePaidMapObjectList.Contains(object)) return;
  MapObjectGameData& data = *object->Data();
  data.objectStatus = MapObjectStatus::Normal;
  data.survivalTimeFormData.Clear();
  object->CloseSpecialBallProgressBar();
  object->CloseSurvivalProgressBar();
}

void OutputSpecialObject(Loan<MapObject> ball) {
  if (!limitedTimePaidMapObjectList.Contains(ball) || !ball->Data()->HasStore()) return;
  const auto item = TableDataMgr::GetSingleMapObjectTableData(ball->Data()->storeDataList.front().id);
  // The ball still stands on its cell during the search, so that cell is passed as free; otherwise
  // the ball would block its own article.
  const std::optional<Footprint> room = GetCanBePlaceGrids(ball->StaticPos(), *item, {.free = {ball->StaticPos()}});
  if (!room) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNoRoomText));

  Server_StoreReadyObjectData();
  // The ball's cell and id are recorded before it is taken off the map. The article is added after
  // that, so the two never share the cell.
  Server_StoreSelfData(ball->StaticPos(), ball->Data()->Id());
  TakeOutGridEntityByMapObject(ball);
  TakeOutMapGridEntityRecycle(ball);
  Server_StoreAddObjectData(AddOneMapObject_Ground(room->front(), item->id));
  Server_StoreWhetherRemove(true);
  Server_RequestStoreObject();
  GameAnalysisMgr::GameAnalysisMethod(kBallOpenedEvent, item->id);
}

void DeleteSpecailBall(Loan<MapObject> ball) {
  BaseCampModel::SendDeleteObjectEvent(network::DeleteObjectTypeObject, {ball});
}

}  // namespace MapMgr
