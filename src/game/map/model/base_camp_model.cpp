/*
 * Keeps the base camp's state in one MapStores and offers it to the game through thin accessors
 * and through queries over its cells and creatures. Login and manual reconnection fill the stores
 * from the server's login data, SetBaseCampCache saves the loader's map into them, and logout
 * clears them; RegisterBaseCampModel ties these steps to ModelMgr. The accessors that return
 * references lead straight into the shared stores, so a change made through one is seen by later
 * callers.
 */
#include "game/map/model/base_camp_model.h"

#include "base/random.h"
#include "game/app/model_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/base_camp_hints.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_stores.h"

namespace BaseCampModel {
namespace {

void Load(const network::GetLoginDataResponse& serverData) { Stores().LoadBaseCamp(serverData.game()); }

void Logout() {
  RemoveAllUnpurified();
  Stores().Clear();
  // 0 stands for nothing to do, so the entrance's mark does not outlast the account that caused
  // it.
  Event_RefreshEntranceRedComponent.Raise(0);
}

// The same object on locked or dead land does not match, which makes the queries built on this
// narrower than GetMapObjectGameDataListById.
bool IsCuredWith(const MapGridData& cell, int id) {
  return cell.State() == MapGridState::UnlockAndCured && cell.entity->Id() == id;
}

}  // namespace

MapStores& Stores() {
  // Built at the first call, so it does not depend on the order in which globals of other source
  // files are set up.
  static MapStores stores = MapStores::OfBaseCamp();
  return stores;
}

void SetBaseCampCache() {
  const MapLoadBase* loader = MapMgr::baseCampLoad.Get();
  if (loader && loader->haveMap) Stores().Save(*loader);
}

int BaseCampMapWidth() { return Stores().map.MapWidth(); }

int BaseCampMapHeight() { return Stores().map.MapHeight(); }

MapGridDatas& BaseCampGridDatasCache() { return Stores().map.GridMapDatasCache(); }

const MapDataCache& BaseCampCacheData() { return Stores().map.CacheData(); }

const std::vector<DecorateClassData>& BaseCampDecList() { return BaseCampCacheData().decList; }

const std::vector<SentryTowerClassData>& BaseCampSentryTowerList() { return BaseCampCacheData().stList; }

GameDataDict& MonsterDatasCache() { return Stores().monster.DatasCache(); }

void AddMonsterData(const Ref<MapObjectGameData>& data) { Stores().monster.AddData(data->Id(), data->onlyID, data); }

// The key is read from the record at the time of the call, so its id and onlyID must still be
// those it was added with, or the old entry is not found.
void RemoveMonsterData(const Ref<MapObjectGameData>& data) { Stores().monster.RemoveData(data->Id(), data->onlyID); }

GameDataDict& StoredFloatingDatasCache() { return Stores().storedFloating.DatasCache(); }

GameDataDict& TrophyBallDatasCache() { return Stores().trophyBall.DatasCache(); }

int TrophyBallCount() { return Stores().trophyBall.TrophyBallCount(); }

int ClientTrophyBallMaxOnlyId() { return Stores().trophyBall.ClientTrophyBallMaxOnlyId(); }

void AddTrophyBallData(int id, int onlyId, const Ref<MapObjectGameData>& data) {
  Stores().trophyBall.AddData(id, onlyId, data);
}

void RemoveTrophyBallData(int id, int onlyId) { Stores().trophyBall.RemoveData(id, onlyId); }

int GetBaseCmapID() {
  for (const auto& cell : BaseCampGridDatasCache()) {
    if (cell->entity->CombatUnitType() == CombatUnitEnum::Basecamp) return cell->entity->Id();
  }
  return 1;
}

OrderedMap<int, GameDataList> GetAllMapObjectGameDataDict() {
  OrderedMap<int, GameDataList> byId;
  for (const auto& cell : BaseCampGridDatasCache()) {
    // Id 0 is an empty slot. The state of the land is not asked, so objects on dead land are
    // listed too.
    if (cell->entity->Id() > 0) byId[cell->entity->Id()].push_back(cell->entity);
  }
  return byId;
}

// Groups the whole camp on each call to read one entry; for several ids, call
// GetAllMapObjectGameDataDict once and keep the result.
GameDataList GetMapObjectGameDataListById(int id) { return GetAllMapObjectGameDataDict().ValueOr(id); }

GameDataList GetPurfiedMapObjectGameDataByID(int id) {
  GameDataList found;
  for (const auto& cell : BaseCampGridDatasCache()) {
    if (IsCuredWith(*cell, id)) found.push_back(cell->entity);
  }
  return found;
}

Point GetMapGridListById(int id) {
  for (const auto& cell : BaseCampGridDatasCache()) {
    if (IsCuredWith(*cell, id)) return cell->point;
  }
  return Point::kZero;
}

void RemoveMapObjectGameDataByPoint(int x, int y) {
  // The slot gets a fresh record of id 0 and not null, because the queries above read
  // `entity->Id()` without a null test.
  BaseCampGridDatasCache()[{x, y}]->entity = MapMgr::GetNullGameData();
}

int GetRandMonster() {
  std::vector<int> ids;
  for (const auto& [id, creatures] : MonsterDatasCache()) {
    // A kind may stay in the dictionary with no creatures left, and must not be drawn. The draw is
    // over ids: with nine creatures of one kind and one of another, each kind has half the chance.
    if (!creatures.empty()) ids.push_back(id);
  }
  return ids.empty() ? 0 : Random::Pick(ids);
}

int GetStrongestCreature() {
  int strongest = 0;
  int bestPower = 0;
  for (const auto& [id, creatures] : MonsterDatasCache()) {
    for (const auto& [onlyId, creature] : creatures) {
      // An equal power does not replace the best so far: powers 3, 7, 7 give the first 7. As the
      // best starts at 0, a creature without positive power is not chosen, and 0 comes back if
      // there is no other.
      if (!creature->IsMonster() || creature->monsterTableData->monsterPower <= bestPower) continue;
      bestPower = creature->monsterTableData->monsterPower;
      strongest = id;
    }
  }
  return strongest;
}

}  // namespace BaseCampModel

void RegisterBaseCampModel() {
  using namespace BaseCampModel;
  ModelMgr::RegisterModel({.Initialize = InitializeHints, .LoadGameDataFromServer = Load});
  ModelMgr::RegisterLogout({.Logout = Logout});
  // The same Load as at login, so the stores may still hold the camp from before the connection
  // was lost.
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
}
