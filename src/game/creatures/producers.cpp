/*
 * Lets an object on the map swallow another, digest it for a time and keep the result in stock
 * until ProduceOutput lays it out. StartProduceMapObject sets the timer and takes the food away;
 * the end of the timer calls ProduceTimerOverEvent, which rolls the articles into storeDataList;
 * ProduceOutput places what it can and keeps the rest there. An object has to be registered first,
 * since that hangs up the timer's handler and both public steps refuse a producer that is not in
 * produceEntityList. Stocking and emptying each build their server request over several calls,
 * which must stay in order and end with the Request call.
 */
#include "game/creatures/producers.h"

#include "base/debug.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/status_machine.h"
#include "game/hud/bars/timer_progress_bars.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/object_rules.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/stock_messages.h"
#include "game/map/view/map_object.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr int DEVOUR_FLOWER = 3021;
constexpr int HEATING_POT = 6018;

/// The values of a rule's `outputType`.
enum OutputType { ONLY_OUTPUT_SCENEOBJECT = 1, ONLY_OUTPUT_NUMERICALVALUE, ALL_OUTPUT };

/// Only the local copy of the map knows of a digestion.
void SaveProduction(const MapObject& producer) {
  // Callers change the producer's data first and save afterwards, so that the saved cell goes with
  // the new state of the timer or the stock.
  const Point anchor = producer.StaticPos();
  UpdateLocalGridMapDBValue(true, anchor.x, anchor.y, GetMapGrid(anchor));
}

void ProduceTimerOverEvent(Ref<const DevourTableData> produceData, Ref<MapObjectGameData> data) {
  // The event brings the data and not the object, so the producer is looked up. If it is not
  // found, nothing is rolled, stocked or sent.
  const Loan<MapObject> producer = FindProduceEntity(*data);
  if (!producer) return;

  Server_AddObjectStockData();
  Server_AddObjectStockSelf(network::AddObjectStockDataTypeNil, producer->StaticPos(), data->Id());
  // Stock and request are filled from one roll. A second call of GetProduceOutputList would draw
  // again, and the two would disagree.
  for (const Article& article : GetProduceOutputList(*produceData)) {
    data->storeDataList.push_back(article);
    Server_AddObjectStockOutput(article);
  }
  // Rolled objects come one to an entry, so three of the same id would otherwise take three
  // entries, beside what is left from earlier meals.
  data->storeDataList = MergeSameID(data->storeDataList);
  Server_RequestAddObjectStockObject("喂养产出放入库存");
  SaveProduction(*producer);

  if (producer->produceBar) producer->produceBar->RefreshBarState(true);
  if (data->IsOfType(DEVOUR_FLOWER)) producer->InteractiveAnimationOut();
}

// The food is already off the grid when this runs. In the first two cases it is handed to the
// producer's animation and must still exist, so it is recycled here in the last case alone.
void ShowSwallowing(MapObject& producer, const Loan<MapObject>& food) {
  const MapObjectGameData& data = *producer.Data();
  const TimeFormData timer{.needTimer = data.produceTimer};
  if (data.IsOfType(DEVOUR_FLOWER)) {
    producer.StartProduceForFollower(food, timer);
  } else if (data.IsOfType(HEATING_POT)) {
    SwitchStatus(food, StatusName::Lock);  // out of the player's reach on its way in
    producer.StartProduceForPot(food, timer);
  } else {
    producer.StartProduceForOther(food, timer);
    TakeOutMapGridEntityRecycle(food);
  }
}

void ShowOutput(MapObject& producer, const OutputReturnData& output) {
  if (producer.Data()->IsOfType(DEVOUR_FLOWER)) return producer.StartProduceOutputForFollower(output);
  if (producer.Data()->IsOfType(HEATING_POT)) return producer.StartProduceOutputForPot(output);
  producer.StartProduceOutputForOther(output);
}

}  // namespace

void AddProduceEntityToList(Loan<MapObject> object) {
  MapObjectGameData& data = *object->Data();
  // A second registration stops here. Otherwise the handler would hang on the event twice, and one
  // meal would be stocked two times.
  if (!IsCanProduce(data.Id()) || !produceEntityList.Add(object)) return;
  // An object can be registered with a meal already set. Its table row is then found again from
  // the two ids.
  if (data.produceID > 0) data.produceTableData = GetProduceDesignatedData(data.Id(), data.produceID);
  data.ProduceTimerOverEvent.Add(ProduceTimerOverEvent);
}

void RemoveProduceEntityToList(Loan<MapObject> object) {
  // Undoes the registration, and does nothing for an object that was not in the list. The timer is
  // stopped and the handler taken off, so no digestion ends for an object that has left.
  if (!produceEntityList.Remove(object)) return;
  object->Data()->StopProduceTimer();
  object->Data()->ProduceTimerOverEvent.Remove(ProduceTimerOverEvent);
  object->CloseProduceBar();
}

bool IsCanProduceed(int id) {
  return std::ranges::any_of(TableDataMgr::GetAllDevourTableData(),
                             [id](const auto& row) { return row->devourTarget == id; });
}

bool CanStartProduce(Loan<MapObject> producer, Loan<MapObject> food) {
  const MapObjectGameData& data = *producer->Data();
  // One meal at a time: a produceID above 0 means that one is under way. After that the food must
  // be accepted, and the table must have a row for this pair.
  if (data.produceID > 0 || !data.CanBeProduced(food->Data()->Id())) return false;
  if (GetProduceDesignatedData(data.Id(), food->Data()->Id())) return true;
  Debug::LogD(Format("{0} 正在生产 {1}", data.Id(), data.produceID), "生产相关");
  return false;
}

bool StartProduceMapObject(Loan<MapObject> producer, Loan<MapObject> food) {
  // Registration is the one thing tested here. Whether the producer is free and takes this food is
  // for CanStartProduce, which has to be asked beforehand.
  if (!produceEntityList.Contains(producer)) {
    Debug::LogError("该物体并没有在生产管理类中");
    return false;
  }
  MapObjectGameData& data = *producer->Data();
  // The row is chosen by the ids of both objects, and the timer is turned on only after it has
  // been set up from that row.
  data.ProduceTimeInit(GetProduceDesignatedData(data.Id(), food->Data()->Id()));
  data.StartProduceTurnOnTheTimer();
  SaveProduction(*producer);

  // The food is reported and taken off the grid before it is shown being swallowed, because
  // ShowSwallowing may recycle it.
  BaseCampModel::SendDeleteObjectEvent(network::DeleteObjectTypeObject, {food});
  TakeOutGridEntityByMapObject(food);
  ShowSwallowing(*producer, food);
  return true;
}

// With outputType 3, a count rolled as 2 and an amount rolled as 50, the list holds two objects of
// one piece each and then the supplies with 50. With outputType 2 it holds just the supplies.
std::vector<Article> GetProduceOutputList(const DevourTableData& produceData) {
  const int type = produceData.outputType;
  std::vector<Article> output;
  if (type == ONLY_OUTPUT_SCENEOBJECT || type == ALL_OUTPUT) {
    // The count is rolled once, before the loop. A draw that yields no row still uses up its turn,
    // so the list can be shorter than the count.
    for (int left = TableDataMgr::GetRandomValue(produceData.outputCount); left > 0; --left) {
      if (const auto row = TableDataMgr::RandomOutput(produceData.output)) output.push_back({row->id, 1});
    }
  }
  if (type == ONLY_OUTPUT_NUMERICALVALUE || type == ALL_OUTPUT) {
    output.push_back({produceData.itemType, TableDataMgr::GetRandomValue(produceData.itemNumber)});
  }
  return output;
}

bool ProduceOutput(Loan<MapObject> producer) {
  if (!produceEntityList.Contains(producer) || !producer->Data()->HasStore()) return false;
  MapObjectGameData& data = *producer->Data();
  const OutputReturnData output =
      OutputSceneObjectList(data.storeDataList, GetWorldPosByPoint(producer->StaticPos()), true);
  // There was stock but nothing could be laid out. The answer is still true, and the stock stays
  // as it was for a later try.
  if (output.outputResultType == OutputResultEnum::None) return true;

  Server_StoreReadyObjectData();
  Server_StoreSelfData(producer->StaticPos(), data.Id());
  // What found no room becomes the new stock, so the next call tries just the remainder. Without
  // this line the articles already placed could be laid out again.
  data.storeDataList = output.notPutInList;
  ShowOutput(*producer, output);
  if (data.produceID > 0) producer->UnfreezeProduce();  // the next meal still needs its bar
  std::ranges::for_each(output.buildMapObject, Server_StoreAddObjectData);
  std::ranges::for_each(output.increaseNumericalList, Server_StoreAddMaterial);
  Server_StoreWhetherRemove(false);
  Server_RequestStoreObject();
  output.AddNumericalInGame();
  return true;
}

}  // namespace MapMgr
