/*
 * Reconciles the local rows of three kinds of object with the server's records. ReadRow filters or
 * completes the rows as they enter the cache, and AnalyzeServerData then corrects the cache.
 * Creatures and balls are rebuilt from the server, with the old cache consulted for their places,
 * so that cache must survive until the new objects are complete. Floating objects are merged into
 * the cache instead.
 */
#include "game/map/store/object_helpers.h"

#include "base/debug.h"
#include "game/common/com_util/object_numbers.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/model/map_object_game_data.h"
#include "schema/sorted_map.h"

namespace {

using MapDataAnalyzeBase::CreateFreeObject;

constexpr Vec2 kUnknownBallPlace{11, 11};

std::vector<KDSqlit::DataColumn> PlaceColumns() { return {{"x", "SINGLE"}, {"y", "SINGLE"}}; }

// The server's record is matched to an object id through its rarity.
int BallIdOf(const data::FloatingInfo& ball) { return ComUtil::GetTrophyBallIdByRarity(ball.rarity()); }

// The server groups creatures by kind, so the id selects the group and `onlyid` is then sought
// among its entries. `std::cmp_equal` compares integers of different signedness by value.
bool HasCreature(const data::MonsterData& creatures, const MapObjectGameData& data) {
  const auto kind = creatures.list().find(data.Id());
  return kind != creatures.list().end() && std::ranges::any_of(kind->second.list(), [&](const auto& entry) {
           return std::cmp_equal(entry.second.onlyid(), data.onlyID);
         });
}

// Compares `trophyBallOnlyId` and not `onlyID`, because the latter is dealt out anew by
// AnalyzeServerData and means nothing to the server.
bool HasBall(const data::FloatingData& balls, const MapObjectGameData& data) {
  const auto isIt = [&](const auto& entry) {
    return BallIdOf(entry.second) == data.Id() && std::cmp_equal(entry.second.floatingonlyid(), data.trophyBallOnlyId);
  };
  return std::ranges::any_of(balls.fromclient(), isIt) || std::ranges::any_of(balls.fromserver(), isIt);
}

}  // namespace

MonsterHelper::MonsterHelper(std::string tableName) : HelperBase(std::move(tableName), PlaceColumns()) {}

void MonsterHelper::ReadRow(const KDSqlit::DataRow&, Ref<MapObjectGameData> data, const data::GameData* game) {
  if (!game || HasCreature(game->monster(), *data)) AddData(data->Id(), data->onlyID, data);
}

void MonsterHelper::AnalyzeServerData(const data::GameData& game) {
  // Without a creature section the cache stays as the local rows left it.
  if (!game.has_monster()) return;
  GameDataDict creatures;
  MapDataAnalyzeBase::AnalyzeServerMonsterDatas_BaseCamp(creatures, game.monster());
  const auto& carried = game.monster().collect();
  for (const auto& [id, ofKind] : creatures) {
    for (const auto& [onlyId, creature] : ofKind) {
      const auto load = carried.find(ComUtil::SerializeObjectGlobalId(id, onlyId));
      if (load != carried.end()) creature->carryCollectionOutput = load->second;
      // A creature without a local row keeps the place that the server analysis gave it.
      if (const auto known = Find(id, onlyId)) creature->mapObjectPos = known->mapObjectPos;
    }
  }
  // Last, because Find above still reads the old cache. A creature that the server does not list
  // disappears here.
  DatasCache() = std::move(creatures);
}

StoredFloatingHelper::StoredFloatingHelper(std::string tableName) : HelperBase(std::move(tableName), PlaceColumns()) {}

void StoredFloatingHelper::ReadRow(const KDSqlit::DataRow&, Ref<MapObjectGameData> data, const data::GameData*) {
  // Takes each row without asking the server; a second row with the same id and `onlyID` is
  // logged.
  if (!DatasCache()[data->Id()].Add(data->onlyID, data)) {
    Debug::LogError(Format("致命錯誤 : 生物 OnlyID 重複 ，重複的OnlyID为：{0}", data->onlyID));
  }
}

void StoredFloatingHelper::AnalyzeLocalTableData(const MapDataCache& mapTemplate) {
  MapDataAnalyzeBase::AddEntrances(DatasCache(), mapTemplate);
}

void StoredFloatingHelper::AnalyzeServerData(const data::GameData& game) {
  MapDataAnalyzeBase::AnalyzeServerStoredFloatingDatas_BaseCamp(DatasCache(), game.camp().flyobjectdata());
}

TrophyBallHelper::TrophyBallHelper(std::string tableName)
    : HelperBase(std::move(tableName), {{"StoreDataList", "TEXT"},
                                        {"x", "SINGLE"},
                                        {"y", "SINGLE"},
                                        {"trophyBallOnlyId", "INT"},
                                        {"fromServer", "INT"}}) {}

// The values must stand in the order of the constructor's columns, since a row pairs them with the
// names by position.
std::vector<KDSqlit::SqlValue> TrophyBallHelper::ValuesOf(const MapObjectGameData& data) const {
  return {data.StoreDataList(), data.mapObjectPos.x, data.mapObjectPos.y, data.trophyBallOnlyId,
          data.fromServer ? 1 : 0};
}

void TrophyBallHelper::ReadRow(const KDSqlit::DataRow& row, Ref<MapObjectGameData> data, const data::GameData* game) {
  // The fields are filled before the ball is judged and added: HasBall compares
  // `trophyBallOnlyId`, and AddData reads `fromServer`.
  data->SetStoreDataList(row["StoreDataList"].AsText());
  data->trophyBallOnlyId = row["trophyBallOnlyId"].AsInt();
  data->fromServer = row["fromServer"].AsInt() == 1;
  if (!game || HasBall(game->camp().floating(), *data)) AddData(data->Id(), data->onlyID, data);
}

void TrophyBallHelper::AddData(int id, int onlyId, Ref<MapObjectGameData> data) {
  // Server-made balls are numbered apart and do not count. Client balls 3 and 7 beside a server
  // ball 9 give 7, so the next client ball takes 8.
  if (!data->fromServer) clientTrophyBallMaxOnlyId_ = std::max(clientTrophyBallMaxOnlyId_, data->trophyBallOnlyId);
  HelperBase::AddData(id, onlyId, std::move(data));
}

// Looks a ball up by its lasting number and its maker, since its `onlyID` may differ from last
// time. A ball that is not in the cache gets the fixed place (11, 11).
Vec2 TrophyBallHelper::LastPlaceOf(int id, int trophyBallOnlyId, bool fromServer) const {
  Vec2 place = kUnknownBallPlace;
  for (const auto& [onlyId, ball] : DatasCache().ValueOr(id)) {
    if (ball->fromServer == fromServer && ball->trophyBallOnlyId == trophyBallOnlyId) place = ball->mapObjectPos;
  }
  return place;
}

void TrophyBallHelper::AnalyzeServerData(const data::GameData& game) {
  // The highest number is worked out again from the server's list, so what the local rows
  // contributed is dropped.
  clientTrophyBallMaxOnlyId_ = 0;
  if (!game.camp().has_floating()) return;
  const data::FloatingData& floating = game.camp().floating();
  // Gathered aside, because LastPlaceOf needs the old cache for every ball.
  std::vector<Ref<MapObjectGameData>> balls;
  for (const bool serverMade : {false, true}) {
    // Map fields of a protobuf message have no fixed order; sorting makes the numbering
    // repeatable, with the client's balls before the server's.
    for (const auto& [key, info] : Schema::SortedByKey(serverMade ? floating.fromserver() : floating.fromclient())) {
      const int id = BallIdOf(info);
      const int number = info.floatingonlyid();
      // Also for a ball that cannot be shown, since its number is taken all the same.
      if (!serverMade) clientTrophyBallMaxOnlyId_ = std::max(clientTrophyBallMaxOnlyId_, number);
      // The number is one more than the balls made so far, so a failure leaves no gap: if the
      // second of three cannot be made, the others get 1 and 2.
      const auto ball = CreateFreeObject(id, static_cast<int>(balls.size()) + 1, LastPlaceOf(id, number, serverMade));
      if (!ball) continue;
      ball->trophyBallOnlyId = number;
      ball->fromServer = info.isserver();
      for (const auto& [item, count] : Schema::SortedByKey(info.list())) {
        ball->storeDataList.push_back({static_cast<int>(item), static_cast<int>(count)});
      }
      balls.push_back(ball);
    }
  }
  DatasCache().clear();
  // Calls the base version, since the highest client number is already known.
  for (const auto& ball : balls) HelperBase::AddData(ball->Id(), ball->onlyID, ball);
}

int TrophyBallHelper::TrophyBallCount() const {
  size_t count = 0;
  for (const auto& [id, balls] : DatasCache()) count += balls.size();
  return static_cast<int>(count);
}
