/*
 * Makes up for the obstacles that fell due since the last regrowth. The timer check turns the
 * elapsed time into a number of obstacles, capped by the room left under the player's limit. The
 * placing step then picks random free cells, draws a weighted kind for each and puts the object on
 * the map. Everything placed goes to the server in one event, after the map has changed.
 */
#include "game/defence/obstacles.h"

#include "base/debug.h"
#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/common/com_util/object_numbers.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/fight_def_map_model.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr int kRegrowEvent = 12107;
constexpr std::int64_t kMsPerSecond = 1000;

std::vector<Point> CellsClearOfBuildings() {
  // The radius spans a square with the cell in its middle: radius 2 checks 5 by 5 cells, starting
  // at the cell minus (2, 2). Locked objects and other obstacles do not block, so obstacles may
  // grow side by side.
  const int radius = ConstValue(GameConst::kObstacleFreeRadius);
  const auto isTaken = [](Point cell) {
    const Loan<MapObject> object = GetEntity(cell);
    return object && object->IsUnLocked() && !object->Data()->IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING);
  };
  std::vector<Point> cells = GroundEmptyList();
  std::erase_if(cells, [&](Point cell) {
    return std::ranges::any_of(FootprintAt(cell - Point::kOne * radius, Point::kOne * (2 * radius + 1)), isTaken);
  });
  return cells;
}

/// 0 when the player's level allows none.
int DrawObstacle() {
  std::vector<std::pair<int, int>> idAndTotal;
  int total = 0;
  for (const auto& row : TableDataMgr::GetAllRebirthBlockTableData()) {
    // Stores running totals: weights 10 and 30 become 10 and 40, so a draw of 10 gives the first
    // row and 11 the second.
    if (row->playerLevel <= PlayerModel::GameData().Level()) idAndTotal.emplace_back(row->id, total += row->weight);
  }
  const int draw = Random::Range(0, total + 1);
  for (const auto& [id, upTo] : idAndTotal) {
    if (draw <= upTo) return id;
  }
  return 0;
}

data::DefensiveGridData Grow(Point cell, int id) {
  Debug::LogWarningFormat("point:{0} id:{1}", cell.ToString(), id);
  MapObjectGameData& obstacle = *AddOneMapObject_Ground(cell, id)->Data();
  obstacle.fixedOutPutOnlyId = static_cast<int>(++FightDefMapModel::OnlyID);
  GameAnalysisMgr::GameAnalysisMethod(kRegrowEvent, id);

  data::DefensiveGridData record;
  record.set_onlyid(obstacle.fixedOutPutOnlyId);
  record.set_baseid(id);
  record.set_starttime(obstacle.CanFixOut() ? obstacle.FixedOutPutTimeStamp() : 0);
  record.set_losses(obstacle.fixedOutPutAmount);
  return record;
}

/// The obstacles stand already; the answer carries nothing.
ServerCallback RebirthBlockCallBack() {
  return OnReply([] {});
}

void FindOutPutGridForAplasticDisorder(std::int64_t count, std::int64_t timeStamp) {
  std::vector<Point> candidates = CellsClearOfBuildings();
  if (candidates.empty()) return;
  network::GenerateRenewableObstaclesEvent event;
  event.set_refreshtime(timeStamp);
  // A cell leaves the candidates once picked, so no two obstacles share one. A draw of 0 still
  // uses up its cell and its turn.
  for (; count > 0 && !candidates.empty(); --count) {
    const Point cell = Random::Pick(candidates);
    std::erase(candidates, cell);
    if (const int id = DrawObstacle()) {
      (*event.mutable_blockposition())[ComUtil::SerializePointId(cell)] = Grow(cell, id);
    } else {
      Debug::LogWarning("无法产出可生障碍物");
    }
  }
  GameMgr::GameNetMgr().Send(cmd::GenerateRenewableObstacles, event, RebirthBlockCallBack(), "产生再生障碍物");
}

}  // namespace

void CheckOutPutRegenerateObstacle() {
  // This runs from a timer. By now the map may be another, or the editor may have emptied cells that it needs back.
  if (!OnDefenceMap() || loadingMap || EditFormationModel::StartOperation() || !GameMgr::GameNetMgr().IsConnected())
    return;
  const std::int64_t elapsed = TimerMgr::TimestampSecond() - FightDefMapModel::RebirthBlockTime;
  const int period = ConstValue(GameConst::kObstacleRegrowSeconds);
  // A period of zero must stop here, because it divides below.
  if (period <= 0 || elapsed < period) return;
  const int limit = TableDataMgr::GetSingleRoleLevelTableData(PlayerModel::GameData().Level())->rebirthBlockLimit;
  const std::int64_t room = limit - std::ssize(GetMapObjectListByType_ByTask(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING));
  // `RebirthBlockTime` stays as it is while the map is full, so the waiting time keeps adding up
  // and regrowth follows soon after an obstacle is cleared.
  if (room <= 0) return;

  // The unfinished part of a period is carried over. With a period of 100 and 250 seconds elapsed,
  // two obstacles are due and the new time lies 50 seconds back, so the next is due in 50.
  const std::int64_t timeStamp = TimerMgr::TimestampMillisecond() - elapsed % period * kMsPerSecond;
  FightDefMapModel::RebirthBlockTime = timeStamp / kMsPerSecond;
  // What exceeds the room is dropped, since the time has already moved on: with two due and room
  // for one, one grows.
  FindOutPutGridForAplasticDisorder(std::min(elapsed / period, room), timeStamp);
}

}  // namespace MapMgr
