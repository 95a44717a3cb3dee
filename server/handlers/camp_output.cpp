// What the camp's objects give: by taps, spawns, stocks, loot balls and harvests. The client rolls it, and does not
// send the counters that it lowers.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "server/tasks/progress.h"

namespace {

/// -1, which stands for no limit, stays.
int OneLess(int count) { return count > 0 ? count - 1 : count; }

/// What one tap gives in objects: its main rolls, the other rolls that a first roll lets happen, and one extra.
Camp::Yield TapYield(const TapEventTableData& rule) {
  Camp::Yield yield;
  if (rule.outputType != 1 && rule.outputType != 3) return yield;
  yield.Allow(rule.mainOutput, Camp::MostOf(rule.mainOutputCount));
  yield.Allow(rule.otherOutput, Camp::MostOpen(rule.otherOutputCount));
  if (rule.extraOutputRate > 0) yield.Allow(rule.extraOutput, 1);
  return yield;
}

/// The amount of a tap's supply, which is all the currency that it gives. The message has room for one gain.
void CheckTapGain(const TapEventTableData& rule, const data::Material& gain) {
  const bool paysAmount = rule.outputType == 2 || rule.outputType == 3;
  const int least = rule.outputCount ? static_cast<int>(rule.outputCount->min) : 0;
  Require(paysAmount && gain.variable() == rule.itemType && gain.count() >= least &&
              gain.count() <= Camp::MostOpen(rule.outputCount),
          network::StatusOutputDataError);
}

const TapEventTableData& TapRuleOf(int objectId) {
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(objectId);
  Require(rule, network::StatusSourceObjError);
  return *rule;
}

/// What finds no room stays in the producer: objects of its rolls only, since the client credits every currency.
template <class Tap>
void CheckTap(const TapEventTableData& rule, const Tap& tap) {
  Camp::Given given;
  Camp::Count(given, tap.addobject());
  if constexpr (requires { tap.addmonster(); }) {
    Camp::Count(given, tap.addmonster());
    Camp::Count(given, tap.list());
  }
  Camp::CheckYield(TapYield(rule), given);
  if (tap.has_material()) CheckTapGain(rule, tap.material());
}

/// Each tap spends one of the producer's taps, which come back only by its recharge (`UpdateObjectPartData`). One
/// that its row destroys leaves with its last tap, unless what found no room stays in it.
void TapObject(User& user, const network::TapObjectEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  const TapEventTableData& rule = TapRuleOf(static_cast<int>(object.id()));
  Require(object.status() != data::MapObjectStatusLocked && object.lefttapcount() > 0, network::StatusSourceObjError);
  CheckTap(rule, event);
  object.set_lefttapcount(OneLess(object.lefttapcount()));
  Camp::AddToStock(*object.mutable_stock(), event.list());
  const bool usedUp = rule.isDestroy && object.lefttapcount() == 0 && object.stock().empty();
  if (event.removeobj() || usedUp) Camp::Remove(user, object);
  Camp::Add(user, event.addobject());
  for (const data::SingleMonster& monster : event.addmonster()) Camp::AddMonster(user, monster);
  user.Add(event.material());
}

/// Only a floating object that a report has named, or one that the weather can have let fall unreported.
void TapFlyingObject(User& user, const network::TapFlyObjectEvent& event) {
  CheckTap(TapRuleOf(static_cast<int>(event.flyobject().obj().id())), event);
  Camp::TakeAfloat(user, event.flyobject().obj());
  Camp::Add(user, event.addobject());
  user.Add(event.material());
}

/// The shortest wait between two spawns, in the row's weather or out of it. Without one it never spawns.
int64_t ShortestInterval(const SpawnEventTableData& rule) {
  int64_t shortest = 0;
  for (const auto& range : {rule.interval, rule.weatherInterval}) {
    if (!range) continue;
    const auto least = std::max<int64_t>(static_cast<int64_t>(range->min), 1);
    shortest = shortest == 0 ? least : std::min(shortest, least);
  }
  Require(shortest > 0, network::StatusSourceObjError);
  return shortest;
}

/// The weather's list when it has one, else the usual one.
void SpawnObjects(User& user, const network::SpawnObjectEvent& event) {
  data::MapObjectData& spawner = Camp::ObjectAt(user, event.coordinate());
  const auto rule = TableDataMgr::TryGetSingleSpawnEventTableData(static_cast<int>(spawner.id()));
  Require(rule, network::StatusSourceObjError);
  Camp::Yield yield;
  const int most = Camp::MostOf(rule->outputCount);
  yield.Allow(rule->output, most);
  yield.Allow(rule->weatherOutput, most);
  yield.most = most;
  Camp::Given given;
  Camp::Count(given, event.addobject());
  Camp::Count(given, event.list());
  Camp::CheckYield(yield, given);
  // A row of -1 spawns without end, at its pace; another as often as it counts.
  if (rule->spawnCount < 0)
    Camp::Spawned(user, spawner, ShortestInterval(*rule));
  else
    Require(spawner.leftspawncount() > 0, network::StatusSourceObjError);

  spawner.set_leftspawncount(OneLess(spawner.leftspawncount()));
  Camp::AddToStock(*spawner.mutable_stock(), event.list());
  Camp::Add(user, event.addobject());
}

/// A devourer's digestion of one food that it has swallowed, which the client reported as deleted.
void FillStock(User& user, const network::AddObjectStockDataEvent& event) {
  data::MapObjectData& holder = Camp::ObjectAt(user, event.object());
  Camp::Given given;
  Camp::Count(given, event.list());
  Camp::Digest(user, static_cast<int>(holder.id()), given);
  Camp::AddToStock(*holder.mutable_stock(), event.list());
}

/// A producer that its row destroys, with no taps and nothing left in it.
bool IsUsedUp(const data::MapObjectData& object) {
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(static_cast<int>(object.id()));
  return rule && rule->isDestroy && object.lefttapcount() == 0 && object.stock().empty();
}

/// `material` has room for only the last of the currencies, so they are all taken from the stored stock.
void ReleaseStock(User& user, const network::RemoveObjectStockDataEvent& event) {
  data::MapObjectData& holder = Camp::ObjectAt(user, event.coordinate());
  for (const network::ObjectInfo& added : event.addobject())
    Camp::TakeFromStock(*holder.mutable_stock(), added.object().id());
  Camp::ReleaseLooseItems(user, *holder.mutable_stock());
  if (event.removeobj() || IsUsedUp(holder)) Camp::Remove(user, holder);
  Camp::Add(user, event.addobject());
}

void OpenBall(User& user, const network::UpdateFloatingEvent& event) {
  data::FloatingData& all = user.CampField<&data::CampData::mutable_floating>();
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
  auto& carried = *user.GameField<&data::GameData::mutable_monster>().mutable_collect();
  if (objectId != 0)
    carried[Camp::GlobalIdOf(monster)] = objectId;
  else
    carried.erase(Camp::GlobalIdOf(monster));
}

/// A roll that fails carries nothing.
void CheckCarried(std::string_view output, uint32_t objectId) {
  Camp::Yield yield;
  yield.Allow(output, 1);
  if (objectId != 0) Camp::CheckYield(yield, {{static_cast<int>(objectId), 1}});
}

void Harvest(User& user, const network::MonsterCollectEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  const auto rule = TableDataMgr::TryGetSingleHarvestEventTableData(static_cast<int>(object.id()));
  Require(rule, network::StatusSourceObjError);
  CheckCarried(rule->output, event.objectid());
  // A limited harvest spends its count; a creature that was on its way when another took the last still harvests.
  if (rule->harvestCount > 0 && event.removecollectcount()) {
    Require(object.leftcollectcount() > 0, network::StatusSourceObjError);
  } else if (rule->harvestCount > 0) {
    Require(object.leftcollectcount() == 0, network::StatusSourceObjError);
    Camp::LateHarvest(user, object, rule->harvestAtSameTime);
  }
  TaskProgress::Count(user, TaskType::Monster_Collect,
                      {static_cast<int>(object.id()), static_cast<int>(event.objectid())});
  if (event.removecollectcount()) object.set_leftcollectcount(OneLess(object.leftcollectcount()));
  const bool usedUp = rule->harvestCount > 0 && rule->exhaustionDestroy && object.leftcollectcount() == 0;
  if (event.destroy() || usedUp) Camp::Remove(user, object);
  Camp::SpendAction(user, event.collectmonster());
  Carry(user, event.collectmonster(), event.objectid());
}

/// What is laid down is what the creature carried.
void LayDown(User& user, const network::MonsterCollectLayDownEvent& event) {
  const auto& carried = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().collect();
  const auto load = carried.find(Camp::GlobalIdOf(event.collectmonster()));
  Camp::Given given;
  Camp::Count(given, event.addobject());
  Camp::Yield yield;
  if (load != carried.end()) yield.Allow(static_cast<int>(load->second), 1);
  Camp::CheckYield(yield, given);
  Carry(user, event.collectmonster(), 0);
  Camp::Add(user, event.addobject());
}

const TimeEventTableData& TimedRuleOf(const data::MapObjectData& object) {
  const auto rule = TableDataMgr::TryGetSingleTimeEventTableData(static_cast<int>(object.id()));
  Require(rule, network::StatusSourceObjError);
  return *rule;
}

/// A charge comes only once its charge time has passed by the server's clock, from the first of the last taken.
void RechargeTimedOutput(User& user, const network::FixedTimeOutputRechargeEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  const TimeEventTableData& rule = TimedRuleOf(object);
  Require(std::cmp_less_equal(event.count(), Camp::MostOf(rule.outputCount)), network::StatusOutputDataError);
  if (std::cmp_greater(event.count(), object.fixedoutput().leftcount()))
    Camp::Recharged(user, object, Camp::Counter::kTimedOutputs, rule.chargeTime);
  data::FixedTimeOutput& output = *object.mutable_fixedoutput();
  output.set_leftcount(event.count());
  output.clear_rechargetime();
}

void TakeTimedOutput(User& user, const network::ReceivedFixedTimeOutputEvent& event) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  CheckCarried(TimedRuleOf(object).output, event.objectid());
  Require(object.fixedoutput().leftcount() > 0, network::StatusSourceObjError);
  data::FixedTimeOutput& output = *object.mutable_fixedoutput();
  output.set_leftcount(OneLess(output.leftcount()));
  if (event.has_rechargetime()) {
    output.clear_leftcount();
    output.mutable_rechargetime()->set_timestamp(event.rechargetime().end());
  }
  if (event.has_collectmonster()) {
    TaskProgress::Count(user, TaskType::Monster_Collect, static_cast<int>(object.id()));
    Camp::SpendAction(user, event.collectmonster());
    Carry(user, event.collectmonster(), event.objectid());
  }
}

}  // namespace

SERVER_FEATURE(CampOutput) {
  OnCommand(cmd::TapObject, TapObject);
  OnCommand(cmd::TapFlyObject, TapFlyingObject);
  OnCommand(cmd::SpawnObject, SpawnObjects);
  OnCommand(cmd::AddObjectStockData, FillStock);
  OnCommand(cmd::RemoveObjectStockData, ReleaseStock);
  OnCommand(cmd::UpdateFloating, OpenBall);
  OnCommand(cmd::MonsterCollect, Harvest);
  OnCommand(cmd::MonsterCollectLayDown, LayDown);
  OnCommand(cmd::FixedTimeOutputRechargeEvent, RechargeTimedOutput);
  OnCommand(cmd::ReceivedFixedTimeOutputEvent, TakeTimedOutput);
}
