#include "game/map/output/tap_report.h"

#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace {

/// What both messages carry. They have room for one gain only.
template <class Message>
void AddObjectsAndGain(Message& message, const OutputReturnData& output) {
  for (const Loan<MapObject>& object : output.buildGridEntityList)
    *message.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*object);
  if (!output.increaseNumericalList.empty())
    *message.mutable_material() = ToMaterial(output.increaseNumericalList.back());
}

}  // namespace

TapReport::TapReport(const Loan<MapObject>& producer) {
  if (producer->Data()->IsFloatingObject()) {
    *message_.emplace<network::TapFlyObjectEvent>().mutable_flyobject() =
        ComUtil::ConvertMapobjectToFlyObjectInfo(*producer);
  } else {
    *message_.emplace<network::TapObjectEvent>().mutable_coordinate() =
        ComUtil::ConvertPointToCoordinateData(producer->StaticPos(), producer->Data()->Id());
  }
}

void TapReport::Send(const OutputReturnData& output, bool producerRemoved) {
  if (!ComUtil::CanSendToServer()) return;
  if (auto* floating = std::get_if<network::TapFlyObjectEvent>(&message_)) {
    AddObjectsAndGain(*floating, output);
    return GameMgr::GameNetMgr().CacheSend(cmd::TapFlyObject, *floating, {}, "点击浮空物体产出");
  }

  auto& tap = std::get<network::TapObjectEvent>(message_);
  AddObjectsAndGain(tap, output);
  tap.set_removeobj(producerRemoved);
  for (const Loan<MapObject>& monster : output.buildMonsterList)
    *tap.add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
  for (const Article& article : output.notPutInList) *tap.add_list() = ToCommonItem(article);
  GameMgr::GameNetMgr().CacheSend(cmd::TapObject, tap, {}, "点击产出");
}
