/*
 * Gathers what one tap yields into a single message and sends it. The constructor fills one of two
 * optionals, chosen by whether the producer floats, and the later steps write to whichever holds a
 * value. When nothing may be sent, both stay empty and Send returns at once. The report has to be
 * created before the tap and sent after it, because the tap may remove the producer.
 */
#include "game/map/output/tap_report.h"

#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace {

/// The server answers a tap with its code alone: 0 takes it, and any other closes the connection, after which the
/// game rolls back.
ServerCallback TapEventCallBack() { return {}; }

}  // namespace

TapReport::TapReport(const Loan<MapObject>& producer) {
  if (!ComUtil::CanSendToServer()) return;
  Server_TapReadyData(*producer);
  Server_TapAddPostion(*producer);
}

void TapReport::Send(const OutputReturnData& output, bool isDestroyed) {
  // Whether sending is possible is asked again, as the answer may have changed since the
  // constructor ran. A report without a message ends here too, so Server_RequestTapObject can
  // count on one being present.
  if (!ComUtil::CanSendToServer() || (!tapSendData && !tapFlySendData)) return;
  Server_TapWhetherToDelete(isDestroyed);
  for (const Loan<MapObject>& object : output.buildGridEntityList) Server_TapAddObject(*object);
  for (const Loan<MapObject>& monster : output.buildMonsterList) Server_TapAddMonsterData(*monster);
  for (const Article& article : output.notPutInList) Server_TapAddExtrasData(article);
  for (const Article& gain : output.increaseNumericalList) Server_TapAddMaterial(gain);
  Server_RequestTapObject();
}

void TapReport::Server_TapReadyData(const MapObject& producer) {
  if (producer.Data()->IsFloatingObject()) {
    tapFlySendData.emplace();
  } else {
    tapSendData.emplace();
  }
}

void TapReport::Server_TapAddPostion(const MapObject& producer) {
  if (tapFlySendData) *tapFlySendData->mutable_flyobject() = ComUtil::ConvertMapobjectToFlyObjectInfo(producer);
  if (tapSendData) {
    *tapSendData->mutable_coordinate() =
        ComUtil::ConvertPointToCoordinateData(producer.StaticPos(), producer.Data()->Id());
  }
}

// A floating producer gets no such mark: in SpendTap, a tap that yields output removes it in any
// case.
void TapReport::Server_TapWhetherToDelete(bool isDestroyed) {
  if (tapSendData) tapSendData->set_removeobj(isDestroyed);
}

void TapReport::Server_TapAddObject(const MapObject& object) {
  if (tapSendData) *tapSendData->add_addobject() = ComUtil::ConverMapObjectToObjectInfo(object);
  if (tapFlySendData) *tapFlySendData->add_addobject() = ComUtil::ConverMapObjectToObjectInfo(object);
}

void TapReport::Server_TapAddMonsterData(const MapObject& monster) {
  if (tapSendData) *tapSendData->add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(monster);
}

// Leftovers are stored by producers on the ground; a floating one clears its list, so it has none
// to report.
void TapReport::Server_TapAddExtrasData(const Article& article) {
  if (tapSendData) *tapSendData->add_list() = ToCommonItem(article);
}

void TapReport::Server_TapAddMaterial(const Article& gain) {
  if (tapSendData) *tapSendData->mutable_material() = ToMaterial(gain);
  if (tapFlySendData) *tapFlySendData->mutable_material() = ToMaterial(gain);
}

// With no floating message, the ground message must hold a value, which the test in Send ensures.
void TapReport::Server_RequestTapObject() {
  if (tapFlySendData)
    return GameMgr::GameNetMgr().CacheSend(cmd::TapFlyObject, *tapFlySendData, TapEventCallBack(), "点击浮空物体产出");
  GameMgr::GameNetMgr().CacheSend(cmd::TapObject, *tapSendData, TapEventCallBack(), "点击产出");
}
