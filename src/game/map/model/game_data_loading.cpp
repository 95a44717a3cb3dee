// Lays saved state, from a local row or from the server, over a record that was built from the tables.

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/companion/skin_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/object_rules.h"
#include "schema/sorted_map.h"
#include "storage/data_table.h"

namespace {

// A missing row counts as wall-clock time, so callers need no null test of their own.
bool CountsOnlineTime(const auto& row) { return row && row->recordTimeType == kOnlineTimeOnly; }

}  // namespace

// Expects a record already built from the tables for the same id, because its table rows decide
// which of the saved columns are read.
void MapObjectGameData::LoadBaseCampGameDataFromLocal(const KDSqlit::DataRow& row) {
  onlyID = row["OnlyID"].AsInt();
  objectStatus = static_cast<MapObjectStatus>(row["ObjectStatusForSql"].AsInt());  // decides whether it withers
  SetStoreDataList(row["StoreDataList"].AsText());

  // One of two columns is valid. An object that ages only online has its seconds left saved; any
  // other has the moment of its end, so time also passes while the game is closed.
  if (CountsOnlineTime(naturalDeathTableData)) {
    SetSurvivalRemainTime(row["SurvivalRemainTime"].AsInt());
  } else {
    SetSurvivalTimeStamp(row["SurvivalTimeStamp"].AsInt64());
  }
  survivalMaxTime = row["SurvivalMaxTime"].AsFloat();

  derivativeCurrentMount = row["DerivativeCurrentMount"].AsInt();
  derivativeDerMaxTime = row["DerivativeDerMaxTime"].AsFloat();
  if (CountsOnlineTime(spawnData)) {
    SetDerivativeRemainTime(row["DerivativeRemainTime"].AsInt());
  } else {
    SetDerivativeOutTimeStamp(row["DerivativeOutTimeStamp"].AsInt64());
  }

  clickOutputMaxMount = row["ClickOutputMaxMount"].AsInt();
  clickOutputCurrentMount = row["ClickOutputCurrentMount"].AsInt();
  if (CountsOnlineTime(clickOutputdata)) {
    SetClickOutputCooldownRemainTime(row["ClickOutputCooldownRemainTime"].AsInt());
  } else {
    SetClickOutputCooldownTimeStamp(row["ClickOutputCooldownTimeStamp"].AsInt64());
  }

  // A negative id means that nothing was being produced, and the built values stay. 0 restores the
  // times alone, and a positive id also needs its rule.
  produceID = row["produceID"].AsInt();
  if (produceID >= 0) {
    produceRemainTimeStamp = row["ProduceRemainTimeStamp"].AsInt64();
    produceDerMaxTime = row["ProduceDerMaxTime"].AsFloat();
  }
  // The server knows nothing of production, and a chapter has no server record at all.
  if (produceID > 0) {
    produceTableData = MapMgr::GetProduceDesignatedData(Id(), produceID);
    // If the tables have no such rule, the production is dropped, so that no timer runs for a
    // target without a rule.
    if (!produceTableData) produceID = kNoProduction;
  }

  currentHits = row["currentHits"].AsInt();
  InitializeCollectableLocalData(row);
  // A chapter has no server to keep how far an eater has got.
  if (CanBeFed()) feedProgress = row["feedProgress"].AsInt();
}

// Reads the end of the recharge and its seconds left without choosing between them, unlike the
// times above.
void MapObjectGameData::InitializeCollectableLocalData(const KDSqlit::DataRow& row) {
  remainCollectionCount = row["remainCollectionCount"].AsInt();
  collectionChargeTimeStamp = row["collectionChargeTimeStamp"].AsInt64();
  SetCollectionChargeRemainTime(row["collectionChargeRemainTime"].AsInt());
  carryCollectionOutput = row["carryCollectionOutput"].AsInt();
}

void MapObjectGameData::LoadBaseCampGameDataFromServer(const data::MapObjectData& record) {
  if (IsVuziHouse()) SetSkinUseData(SkinModel::GetServerSkin(Id(), record.skinid()));
  clickOutputCurrentMount = record.lefttapcount();
  onlyID = record.onlyid();
  derivativeCurrentMount = record.leftspawncount();
  objectStatus = static_cast<MapObjectStatus>(record.status());
  // The list is rebuilt and not added to, so loading the same record twice does not double the
  // stock.
  storeDataList.clear();
  // A protobuf map has no fixed order. Sorting makes the list repeatable: a stock of item 7 and
  // item 3 is always listed as 3, then 7.
  for (const auto& [item, count] : Schema::SortedByKey(record.stock())) {
    storeDataList.push_back({static_cast<int>(item), static_cast<int>(count)});
  }

  if (IsLimitedTimePaidObject() && CountsOnlineTime(naturalDeathTableData)) {
    // The server keeps the online total at which the life ends: an end of 5090 with 5030 s online
    // so far leaves 60 s.
    SetSurvivalRemainTime(record.deletetime().onlinetime() - PlayerModel::GameData().CumulativeOnlineTimeForSecond());
  } else if (IsLimitedTimePaidObject()) {
    SetSurvivalTimeStamp(record.deletetime().timestamp());
  }
  // Without this record the amount given by the tables stays, and without a recharge time the
  // charge is left as it was.
  if (CanFixOut() && record.has_fixedoutput()) {
    const data::FixedTimeOutput& output = record.fixedoutput();
    fixedOutPutAmount = output.leftcount();
    if (output.has_rechargetime()) SetFixedOutPutTimeStamp(output.rechargetime().timestamp());
  }
  // The kind is asked first, since an unset protobuf field reads as 0 and would overwrite the
  // built count of other objects.
  if (CanHarvest()) InitializeCollectableServerData(record);
  if (CanBeFed()) feedProgress = static_cast<int>(record.feedprogress());
}

void MapObjectGameData::InitializeCollectableServerData(const data::MapObjectData& record) {
  // Only the count is taken from the server; the recharge times keep their values.
  remainCollectionCount = record.leftcollectcount();
}

void MapObjectGameData::LoadFightDefGameDataFromServer(const data::DefensiveGridInfo& info) {
  const data::DefensiveGridData& record = info.griddata();
  // On the defence map one server id names both the object and its fixed output.
  onlyID = fixedOutPutOnlyId = record.onlyid();
  // The zero is only reported, and loading goes on with it.
  if (onlyID == 0) Debug::LogError("唯一ID为零");
  if (CanFixOut()) {
    // Despite their names, these are the amount that waits and the end of the charge.
    fixedOutPutAmount = record.losses();
    SetFixedOutPutTimeStamp(record.starttime());
  }
  // A tower whose record names no creature keeps the ids it had.
  if (IsSentryTower() && record.has_sentrymonster()) {
    sentryTowerMountMonsterId = record.sentrymonster().id();
    sentryTowerMountMonsterOnlyId = record.sentrymonster().onlyid();
  }
}
