// What the camp's objects give: by taps, spawns, stocks, loot balls and harvests. The client rolls it, and does not
// send the counters that it lowers.

#include "server/camp/camp.h"
#include "server/feature.h"

namespace {

/// -1, which stands for no limit, stays.
int OneLess(int count) { return count > 0 ? count - 1 : count; }

void TapObject(User& user, const network::TapObjectEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  object.set_lefttapcount(OneLess(object.lefttapcount()));
  Camp::AddToStock(*object.mutable_stock(), event.list());
  if (event.removeobj()) object.Clear();
  Camp::Add(user, event.addobject());
  for (const data::SingleMonster& monster : event.addmonster()) Camp::AddMonster(user, monster);
  user.Add(event.material());
}

void TapFlyingObject(User& user, const network::TapFlyObjectEvent& event) {
  Camp::RemoveFlying(user, event.flyobject().obj());
  Camp::Add(user, event.addobject());
  user.Add(event.material());
}

void AddTapGains(User& user, const network::ObjectActionAddMaterialEvent& event) {
  for (const data::Material& gain : event.addmaterial()) user.Add(gain);
}

void SpawnObjects(User& user, const network::SpawnObjectEvent& event) {
  data::MapObjectData& spawner = Camp::ObjectAt(user, event.coordinate());
  spawner.set_leftspawncount(OneLess(spawner.leftspawncount()));
  Camp::AddToStock(*spawner.mutable_stock(), event.list());
  Camp::Add(user, event.addobject());
}

void FillStock(User& user, const network::AddObjectStockDataEvent& event) {
  Camp::AddToStock(*Camp::ObjectAt(user, event.object()).mutable_stock(), event.list());
}

/// `material` has room for only the last of the currencies, so they are all taken from the stored stock.
void ReleaseStock(User& user, const network::RemoveObjectStockDataEvent& event) {
  data::MapObjectData& holder = Camp::ObjectAt(user, event.coordinate());
  for (const network::ObjectInfo& added : event.addobject())
    Camp::TakeFromStock(*holder.mutable_stock(), added.object().id());
  Camp::ReleaseLooseItems(user, *holder.mutable_stock());
  if (event.removeobj()) holder.Clear();
  Camp::Add(user, event.addobject());
}

void OpenBall(User& user, const network::UpdateFloatingEvent& event) {
  data::FloatingData& all = *user.Camp().mutable_floating();
  auto& balls = event.isserver() ? *all.mutable_fromserver() : *all.mutable_fromclient();
  Require(balls.contains(event.onlyid()), network::StatusUpdateFloatingError);
  Camp::Stock& content = *balls[event.onlyid()].mutable_list();
  for (const network::ObjectInfo& added : event.addobject()) {
    Camp::TakeFromStock(content, added.object().id());
    Camp::Add(user, added);
  }
  for (const data::SingleMonster& monster : event.addmonster()) {
    Camp::TakeFromStock(content, monster.monsterid());
    Camp::AddMonster(user, monster);
  }
  Camp::ReleaseLooseItems(user, content);
  if (event.delete_()) balls.erase(event.onlyid());
}

void Carry(const User& user, const data::SingleMonster& monster, uint32_t objectId) {
  Camp::UpdateMonster(user, monster);
  auto& carried = *user.Game().mutable_monster()->mutable_collect();
  if (objectId != 0)
    carried[Camp::GlobalIdOf(monster)] = objectId;
  else
    carried.erase(Camp::GlobalIdOf(monster));
}

/// Of a clock that counts online time, the client's harvest rows say 1.
constexpr int kOnlineTimeOnly = 1;
/// How far the client's clocks may be ahead, in seconds.
constexpr int64_t kClockSlack = 5;

/// Keeps when the harvests are full again, so that a device without the camp's rows, or a visitor, goes on with the
/// recharge rather than start it again. A claim beyond one whole charge from now is cut down to it.
void KeepRecharge(const User& user, data::MapObjectData& object, const network::MonsterCollectEvent& event) {
  const auto row = TableDataMgr::TryGetSingleHarvestEventTableData(static_cast<int>(object.id()));
  if (!row || row->chargeTime <= 0 || !event.has_collectchargetime()) return object.clear_collectchargetime();
  const data::MapObjectTimeData& claim = event.collectchargetime();
  data::MapObjectTimeData& kept = *object.mutable_collectchargetime();
  kept.Clear();
  const int64_t latest = row->chargeTime + kClockSlack;
  if (row->recordTimeType == kOnlineTimeOnly) {
    kept.set_onlinetime(static_cast<int32_t>(std::min<int64_t>(claim.onlinetime(), user.OnlineSeconds() + latest)));
  } else {
    kept.set_timestamp(std::min(claim.timestamp(), ServerTime::NowMs() + latest * 1000));
  }
}

void Harvest(User& user, const network::MonsterCollectEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  if (event.removecollectcount()) {
    object.set_leftcollectcount(OneLess(object.leftcollectcount()));
    KeepRecharge(user, object, event);
  }
  if (event.destroy()) object.Clear();
  Carry(user, event.collectmonster(), event.objectid());
}

void LayDown(User& user, const network::MonsterCollectLayDownEvent& event) {
  Carry(user, event.collectmonster(), 0);
  Camp::Add(user, event.addobject());
}

void RechargeTimedOutput(User& user, const network::FixedTimeOutputRechargeEvent& event) {
  data::FixedTimeOutput& output = *Camp::ObjectAt(user, event.coordinate()).mutable_fixedoutput();
  output.set_leftcount(event.count());
  output.clear_rechargetime();
}

void TakeTimedOutput(User& user, const network::ReceivedFixedTimeOutputEvent& event) {
  data::FixedTimeOutput& output = *Camp::ObjectAt(user, event.coordinate()).mutable_fixedoutput();
  output.set_leftcount(OneLess(output.leftcount()));
  if (event.has_rechargetime()) {
    output.clear_leftcount();
    output.mutable_rechargetime()->set_timestamp(event.rechargetime().end());
  }
  if (event.has_collectmonster()) Carry(user, event.collectmonster(), event.objectid());
}

}  // namespace

SERVER_FEATURE(CampOutput) {
  OnCommand(cmd::TapObject, TapObject);
  OnCommand(cmd::TapFlyObject, TapFlyingObject);
  OnCommand(cmd::ObjectActionAddMaterial, AddTapGains);
  OnCommand(cmd::SpawnObject, SpawnObjects);
  OnCommand(cmd::AddObjectStockData, FillStock);
  OnCommand(cmd::RemoveObjectStockData, ReleaseStock);
  OnCommand(cmd::AddFloating,
            [](User& user, const network::AddFloatingEvent& event) { Camp::AddBall(user, event.addfloating()); });
  OnCommand(cmd::UpdateFloating, OpenBall);
  OnCommand(cmd::MonsterCollect, Harvest);
  OnCommand(cmd::MonsterCollectLayDown, LayDown);
  OnCommand(cmd::FixedTimeOutputRechargeEvent, RechargeTimedOutput);
  OnCommand(cmd::ReceivedFixedTimeOutputEvent, TakeTimedOutput);
}
