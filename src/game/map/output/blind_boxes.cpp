/*
 * Opens blind boxes by asking the server and applying its reply. A box stays in
 * `blindBoxWaitingCallBackList` from the sending of the request until the reply, an error, a
 * disconnection or its removal from the map. That list blocks a second request for the same box
 * and decides whether a reply still counts.
 */
#include "game/map/output/blind_boxes.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/manager/object_lists.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/stored_output.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"

namespace MapMgr {
namespace {

MapObjectList blindBoxWaitingCallBackList;

bool IsOnTheMap(const Loan<MapObject>& box) { return box && std::ranges::count(BlindBoxEntityList(), box) > 0; }
/// False when the box was not waiting.
bool StopWaiting(const Loan<MapObject>& box) { return std::erase(blindBoxWaitingCallBackList, box) > 0; }
void ForgetOpenings() { blindBoxWaitingCallBackList.clear(); }

void OpenBlindBoxCallBack(const Loan<MapObject>& box, const network::OpenBlindBoxResponse& reply) {
  // Leaving the list is also the test: once a box has been forgotten, a late reply changes neither
  // its content nor the supplies.
  if (!StopWaiting(box)) return;
  if (box) {
    MapObjectGameData& data = *box->Data();
    data.storeDataList.clear();
    // The server's stock replaces what the box held, in ascending order of id.
    for (const auto& [id, count] : Schema::SortedByKey(reply.stock()))
      data.storeDataList.push_back({static_cast<int>(id), static_cast<int>(count)});
    --data.clickOutputCurrentMount;
  }
  // If the player has gone to another map meanwhile, the content waits in the box.
  if (IsOnTheMap(box)) ClickStoreObject(box);
  // Credited for every reply that was awaited, even if the box is no longer listed.
  for (const auto& [kind, amount] : Schema::SortedByKey(reply.materialmap()))
    ComUtil::ModifySupplies(static_cast<data::Variable>(kind), amount);
}

}  // namespace

void OpenBlindBox(Loan<MapObject> box) {
  if (!IsOnTheMap(box)) return;
  if (std::ranges::count(blindBoxWaitingCallBackList, box) > 0) return Debug::LogWarning("盲盒正在开启");

  network::OpenBlindBoxEvent request;
  *request.mutable_blindbox() = ComUtil::ConvertPointToCoordinateData(box->StaticPos(), box->Data()->Id());
  const ServerCallback onReply = OnReply<network::OpenBlindBoxResponse>([box](const auto& reply) {
                                   OpenBlindBoxCallBack(box, reply);
                                 }).OnError([box](int) { StopWaiting(box); });
  // A request that was not sent leaves the box off the waiting list, so the next tap can try
  // again.
  if (GameMgr::GameNetMgr().Send(cmd::OpenBlindBox, request, onReply, "开启盲盒") == NetMgr::kNotSent) return;
  blindBoxWaitingCallBackList.push_back(box);
  // The request is not in the outbox, so it goes with the connection.
  GameMgr::GameNetMgr().Event_OnDisconnected.Add(&ForgetOpenings);
}

void ForgetBlindBoxOpening(const Loan<MapObject>& box) { StopWaiting(box); }

Loan<MapObject> FindBlindBoxEntity(const MapObjectGameData& data) {
  const Loan<MapObject> box = FindByData(BlindBoxEntityList(), data);
  // Only logs; the caller still receives the empty loan and has to check it.
  if (!box) Debug::LogError("没有找到 计时器回调的MapObject");
  return box;
}

void InitBlindBoxMgrData() { BlindBoxEntityList().clear(); }

void ClearBlindBoxEntity() {
  InitBlindBoxMgrData();
  ForgetOpenings();
}

}  // namespace MapMgr
