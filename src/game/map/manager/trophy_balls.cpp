/*
 * Builds the data of loot balls from items or from a server record, then either shows them on the
 * current map or puts them into the base camp's stored data. Show creates the entity and registers
 * its data with the camp if the camp is on screen; Store registers data alone, with an id worked
 * out from the balls already stored. A second number, trophyBallOnlyId, comes with a server record
 * or is counted up from the camp's highest for a client ball. Removal takes the data and the local
 * database row away before the entity is recycled.
 */
#include "game/map/manager/trophy_balls.h"

#include "base/debug.h"
#include "base/random.h"
#include "data.pb.h"
#include "framework/com_util/layers.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/rewards.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/store/map_stores.h"
#include "game/map/view/map_object.h"
#include "schema/sorted_map.h"

namespace MapMgr {
namespace {

constexpr Range kScatter{0.1f, 0.5f};
constexpr float kDepth = ComUtil::GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta::TrophyBall_Z_DepthDelta);

Ref<MapObjectGameData> NewBall(int id, std::vector<Article> items) {
  const Ref<MapObjectGameData> ball = CreateEntityGameData(id);
  const Vec3 start = GetWorldPosByPoint(kTrophyInitPos);
  // The random lift of 0.1 to 0.5 sets balls apart in height although they share a start cell. The
  // depth stays 0 in the data; Show gives the node kDepth instead.
  ball->mapObjectPos = {start.x, start.y + Random::Range(kScatter.min, kScatter.max), 0};
  ball->storeDataList = std::move(items);
  return ball;
}

Ref<MapObjectGameData> NewBall(const data::FloatingInfo& info) {
  std::vector<Article> items;
  // A protobuf map has no fixed iteration order, so sorting by key gives the same item order for
  // the same record.
  for (const auto& [id, count] : Schema::SortedByKey(info.list())) {
    items.push_back({static_cast<int>(id), static_cast<int>(count)});
  }
  const Ref<MapObjectGameData> ball = NewBall(ComUtil::GetTrophyBallIdByRarity(info.rarity()), std::move(items));
  // The server's own number is kept, which is why balls from here go straight to Show or Store and
  // not through NumberForServer.
  ball->fromServer = info.isserver();
  ball->trophyBallOnlyId = info.floatingonlyid();
  return ball;
}

void NumberForServer(MapObjectGameData& ball) {
  ball.trophyBallOnlyId = BaseCampModel::ClientTrophyBallMaxOnlyId() + 1;
}

Loan<MapObject> Show(const Ref<MapObjectGameData>& data) {
  // The entity comes first: onlyID is not set in this function, and the steps below file the ball
  // under it.
  const Loan<MapObject> ball = CreateTrphyBallEntity(data);
  if (InBaseCamp()) BaseCampModel::AddTrophyBallData(data->Id(), data->onlyID, data);
  ball->EnableMapObject();
  ball->GetNode().SetPosition(Vec3(Vec2(data->mapObjectPos), kDepth));
  UpdateLocalTrophyBallDBValue(false, data->Id(), data->onlyID, data);
  return ball;
}

Loan<MapObject> ShowOwn(const Ref<MapObjectGameData>& data) {
  // On other maps the ball keeps the trophyBallOnlyId that its data was created with.
  if (InBaseCamp()) NumberForServer(*data);
  return Show(data);
}

/// The counters of unique ids are those of the map that is shown, so the camp's stored balls give this one.
void Store(const Ref<MapObjectGameData>& ball) {
  ball->onlyID = 1;
  // One above the highest id in use, so gaps are not refilled: with 2 and 5 taken, onlyID goes
  // from 1 to 3 to 6. With none taken it stays 1.
  for (const int taken : BaseCampModel::TrophyBallDatasCache().ValueOr(ball->Id()).Keys()) {
    ball->onlyID = std::max(ball->onlyID, taken + 1);
  }
  BaseCampModel::AddTrophyBallData(ball->Id(), ball->onlyID, ball);
}

}  // namespace

Loan<MapObject> AddTrophyBallEntityByPos(const std::vector<Article>& items) {
  return ShowOwn(NewBall(ComUtil::GetTrophyBallId(items), MergeSameID(items)));
}

Loan<MapObject> AddTrophyBallEntityByPos(int id) { return ShowOwn(NewBall(id, {})); }

Loan<MapObject> AddTrophyBallEntityByServerData(const data::FloatingInfo& info) { return Show(NewBall(info)); }

Ref<MapObjectGameData> AddTrophyBallDataForBaseCamp(const std::vector<Article>& items) {
  const Ref<MapObjectGameData> ball = NewBall(ComUtil::GetTrophyBallId(items), items);
  NumberForServer(*ball);
  // Store must run before the database step, because the row is keyed by the onlyID that it
  // assigns.
  Store(ball);
  TrophyBallHelper& store = BaseCampModel::Stores().trophyBall;
  store.UpdateBatchDict(false, store.GetReplaceItem(ball->Id(), ball->onlyID, *ball));
  store.TimingUpdateDB();
  return ball;
}

void AddTrophyBallDataForBaseCampByServerData(const data::FloatingInfo& info) { Store(NewBall(info)); }

void AddTrophyBallByBaseCamp(const std::vector<Article>& items) {
  if (InBaseCamp()) {
    AddTrophyBallEntityByPos(items);
  } else {
    AddTrophyBallDataForBaseCamp(items);
  }
}

Loan<MapObject> AddTrophyBallForBaseCmapByServerData(const data::FloatingInfo& info) {
  if (InBaseCamp()) return AddTrophyBallEntityByServerData(info);
  AddTrophyBallDataForBaseCampByServerData(info);
  // Null means that the ball was stored and has no entity yet, not that it was lost.
  return nullptr;
}

void RemoveTrophyBallEntity(Loan<MapObject> ball) {
  // Holding the data here keeps the ids at hand for both removals; the entity is recycled last.
  const Ref<MapObjectGameData> data = ball->Data();
  if (InBaseCamp()) BaseCampModel::RemoveTrophyBallData(data->Id(), data->onlyID);
  UpdateLocalTrophyBallDBValue(true, data->Id(), data->onlyID, data);
  RecycleTrphyBallEntity(ball, false);
}

MapObjectsOfId GetTrophyBallById(int id) {
  // A missing id is logged but does not end the call; the caller then gets the fallback of
  // ValueOr.
  if (!TrophyBallEntityMapObjectDict().contains(id)) Debug::Log("MapMgr不拥有此id的战利品球");
  return TrophyBallEntityMapObjectDict().ValueOr(id);
}

Loan<MapObject> GetTrophyBallByIdAndOnlyId(int id, int onlyId) {
  const Loan<MapObject> ball = FindIn(TrophyBallEntityMapObjectDict(), id, onlyId);
  if (!ball) Debug::LogFormat("MapMgr不拥有此战利品球id = {0}  onlyId ={1}", id, onlyId);
  return ball;
}

}  // namespace MapMgr
