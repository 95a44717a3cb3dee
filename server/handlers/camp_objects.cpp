// Placing, merging and removing the objects of the camp.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "server/tasks/progress.h"
#include "tables/object_ids.h"

namespace {

bool HasAdBox(const User& user) {
  return std::ranges::any_of(user.CampFieldToRead(data::CampData::kGridDataFieldNumber).griddata().grid(),
                             [](const auto& cell) { return cell.second.entity().id() == ObjectId::ObjectID_AdsBox; });
}

/// Nothing else gives an object unasked: the video box comes on its own, one at a time until the player throws it away.
/// The debug menu adds whatever it likes.
void AddObjects(User& user, const network::AddObjectEvent& event) {
  if (event.type() == network::AddObjectTypeVideoAdBox || !IsDeveloperServer()) {
    Require(event.type() == network::AddObjectTypeVideoAdBox && event.objectlist_size() == 1 &&
                event.objectlist(0).object().id() == ObjectId::ObjectID_AdsBox && event.flyobjectlist().empty(),
            network::StatusAddObjectError);
    Require(!user.GameFieldToRead(data::GameData::kExtendFieldNumber).extend().videoad().box().userremove() &&
                !HasAdBox(user),
            network::StatusAddObjectError);
  }
  Camp::Add(user, event.objectlist());
  for (const data::FlyObjectInfo& flying : event.flyobjectlist()) Camp::SetFlying(user, flying);
}

/// A devourer's meal is reported as a deletion of the food, and its digestion comes later.
void DeleteObjects(User& user, const network::DeleteObjectEvent& event) {
  for (const data::CoordinateData& object : event.objectlist()) {
    const int id = static_cast<int>(Camp::Lift(user, object).id());
    if (id == ObjectId::ObjectID_AdsBox)
      user.GameField<&data::GameData::mutable_extend>().mutable_videoad()->mutable_box()->set_userremove(true);
    Camp::NoteSwallowed(user, id);
  }
  if (event.has_flyobject()) Camp::RemoveFlying(user, event.flyobject().obj());
}

void SellObject(User& user, const network::SaleObjectEvent& event) {
  const MapObjectTableData& row = Camp::RowOf(Camp::Lift(user, event.saleobject()).id());
  Require(row.canSale, network::StatusRemoveObjectError);
  Require(event.price().variable() == data::VariableMoney && event.price().count() == row.salePrice,
          network::StatusMoneyError);
  user.Add(event.price());
}

/// The dropped object leads: the one left over when there is one, else the first consumed.
int MergedIdOf(const network::MergeObjectEvent& event) {
  if (!event.movelist().empty()) return static_cast<int>(event.movelist(0).before().id());
  Require(!event.removecoordinate().empty(), network::StatusSourceObjError);
  return static_cast<int>(event.removecoordinate(0).id());
}

/// All that takes part stands in the camp, is of the kind of the dropped object, and is enough for a merge. Only land
/// under them, that was not healthy, is healed by it.
void CheckParticipants(const User& user, const network::MergeObjectEvent& event, int mergedId) {
  std::vector<data::CoordinateData> participants(event.removecoordinate().begin(), event.removecoordinate().end());
  for (const network::MoveObject& move : event.movelist()) participants.push_back(move.before());
  const Camp::MergeCounts counts = Camp::CountsOfMerge(static_cast<int>(participants.size()));
  Require(participants.size() >= 3 && std::cmp_equal(event.movelist_size(), counts.leftover),
          network::StatusSourceObjError);

  std::vector<data::Coordinate> under;
  for (const data::CoordinateData& participant : participants) {
    Camp::ObjectAt(user, participant);
    Require(Camp::MergesWith(mergedId, static_cast<int>(participant.id())), network::StatusSourceObjError);
    std::ranges::copy(Camp::FootprintOf(static_cast<int>(participant.id()), participant.coordinate()),
                      std::back_inserter(under));
  }
  for (const data::Coordinate& cell : event.terrainlist()) {
    const auto isCell = [&cell](const data::Coordinate& at) { return at.x() == cell.x() && at.y() == cell.y(); };
    const data::GridState state = Camp::CellAt(user, cell).state();
    Require(std::ranges::any_of(under, isCell) && state == data::GridStateUnlockAndDead, network::StatusGridStateError);
  }
}

/// The outputs are what the rolls of the dropped object's row can give, and the experience is that of the consumed.
void CheckMergeOutputs(const network::MergeObjectEvent& event, int mergedId) {
  const int participants = event.removecoordinate_size() + event.movelist_size();
  const auto rule = TableDataMgr::TryGetSingleMergeEventTableData(mergedId);
  Require(rule, network::StatusSourceObjError);
  Camp::Given given;
  Camp::Count(given, event.addobject());
  Camp::Count(given, event.addmonster());
  Camp::Count(given, event.addfloating().list());
  Camp::CheckYield(Camp::MergeYield(*rule, Camp::CountsOfMerge(participants).rolls), given);
  const int consumed = participants - event.movelist_size();
  Require(std::cmp_equal(event.addexp(), Camp::MergeExp(Camp::RowOf(mergedId).level, consumed)),
          network::StatusExpError);
}

void MergeObjects(User& user, const network::MergeObjectEvent& event) {
  const int mergedId = MergedIdOf(event);
  CheckParticipants(user, event, mergedId);
  CheckMergeOutputs(event, mergedId);
  std::vector<int> merged = {mergedId};
  for (const data::CoordinateData& object : event.removecoordinate()) merged.push_back(static_cast<int>(object.id()));
  TaskProgress::Count(user, TaskType::Merge_Item, merged);
  if (event.removecoordinate_size() + event.movelist_size() == 5)
    TaskProgress::Count(user, TaskType::Merge_Five_Item, merged);
  TaskProgress::Count(user, TaskType::Merge_Purification_DeadLand, 0, event.terrainlist_size());
  // First, since an object that wakes only to be merged is still discovered.
  for (const data::Coordinate& cell : event.terrainlist()) Camp::Cure(user, cell);
  for (const data::CoordinateData& object : event.removecoordinate()) Camp::Lift(user, object);
  Camp::Move(user, event.movelist());
  Camp::Add(user, event.addobject());
  for (const data::SingleMonster& monster : event.addmonster()) Camp::AddMonster(user, monster);
  Camp::AddBall(user, event.addfloating());
  user.Add(data::VariableExp, event.addexp());
  Camp::NoteMerge(user);
}

/// What a report places and packs into a ball is what its rows can give.
void CheckOutputs(const Camp::Yield& yield, const Camp::List<network::ObjectInfo>& placed,
                  const data::FloatingInfo& ball) {
  Camp::Given given;
  Camp::Count(given, placed);
  Camp::Count(given, ball.list());
  Camp::CheckYield(yield, given);
}

/// The progress that a meal gives: that of the food's first pair in the eater's row. Refuses what it does not eat.
uint32_t ProgressOf(const FeedEventTableData& rule, int foodId) {
  const std::vector<int>& pairs = rule.consumable;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == foodId) return static_cast<uint32_t>(std::max(pairs[i + 1], 0));
  }
  Require(false, network::StatusSourceObjError);
  return 0;
}

void FeedObject(User& user, const network::FeedObjectEvent& event) {
  const int foodId = static_cast<int>(Camp::Lift(user, event.food()).id());
  data::MapObjectData& eater = Camp::ObjectAt(user, event.target().coordinate());
  const auto rule = TableDataMgr::TryGetSingleFeedEventTableData(static_cast<int>(eater.id()));
  Require(rule && std::cmp_less(eater.feedprogress(), rule->targetProgress), network::StatusDestObjError);
  const uint32_t progress = eater.feedprogress() + ProgressOf(*rule, foodId);
  if (!event.finished()) return eater.set_feedprogress(progress);
  Require(std::cmp_greater_equal(progress, rule->targetProgress), network::StatusDataError);

  Camp::Yield yield;
  yield.Allow(rule->output, Camp::MostOf(rule->outputCount));
  CheckOutputs(yield, event.addobject(), event.addfloating());
  Camp::Lift(user, event.target().coordinate());
  Camp::Add(user, event.addobject());
  Camp::AddBall(user, event.addfloating());
}

/// Its weather's list or the usual one; without a count it hatches the creature that it holds, which goes unreported.
void ExpireObject(User& user, const network::DieOutObjectEvent& event) {
  const auto rule = TableDataMgr::TryGetSingleNaturalDeathTableData(static_cast<int>(event.object().id()));
  Camp::Yield yield;
  if (rule) {
    const int most = Camp::MostOf(rule->outputCount);
    yield.Allow(rule->output, most);
    yield.Allow(rule->weatherOutput, most);
    yield.most = most;
  }
  CheckOutputs(yield, event.addobject(), {});
  Camp::Lift(user, event.object());
  Camp::Add(user, event.addobject());
}

void DestroyObject(User& user, const network::DestroyObjectEvent& event) {
  const auto rule = TableDataMgr::TryGetSingleDestructEventTableData(static_cast<int>(event.object().id()));
  Camp::Yield yield;
  if (rule) {
    yield.Allow(rule->output, Camp::MostOf(rule->outputCount));
    yield.Allow(rule->otherOutput, Camp::MostOf(rule->otherOutputCount));
  }
  CheckOutputs(yield, event.addobject(), event.addfloating());
  TaskProgress::Count(user, TaskType::Destroy, static_cast<int>(Camp::Lift(user, event.object()).id()));
  Camp::Add(user, event.addobject());
  Camp::AddBall(user, event.addfloating());
}

/// Sets the counter that a report names: lower at any time, higher only when its recharge is due.
void SetCounter(const User& user, data::MapObjectData& stored, Camp::Counter counter, int& count, int named,
                int64_t rechargeSeconds) {
  if (named < 0 || named == count) return;  // an unlimited count stays as it is
  if (count >= 0 && named > count) Camp::Recharged(user, stored, counter, rechargeSeconds);
  count = named;
}

/// A tap producer that has used up its taps or recharged them, or a harvest that has recharged. Only the counter of the
/// report's kind changes, within its row: what it holds, its other counters, its lock and its looks stay the server's.
void UpdateObject(User& user, const network::UpdateObjectPartDataEvent& event) {
  data::MapObjectData& stored = Camp::ObjectAt(user, event.object().coordinate());
  const int id = static_cast<int>(stored.id());
  Require(std::cmp_equal(event.object().object().id(), id), network::StatusSourceObjError);
  const data::MapObjectData counted = Camp::Bounded(event.object().object());
  if (event.type() == network::UpdateObjectPartTypeTap) {
    const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id);
    int count = stored.lefttapcount();
    SetCounter(user, stored, Camp::Counter::kTaps, count, counted.lefttapcount(),
               tap && tap->cooldown ? static_cast<int64_t>(tap->cooldown->min) : 0);
    stored.set_lefttapcount(count);
  } else if (event.type() == network::UpdateObjectPartTypeCollect) {
    const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id);
    int count = stored.leftcollectcount();
    SetCounter(user, stored, Camp::Counter::kHarvests, count, counted.leftcollectcount(),
               harvest ? harvest->chargeTime : 0);
    stored.set_leftcollectcount(count);
  }
}

}  // namespace

SERVER_FEATURE(CampObjects) {
  OnCommand(cmd::MoveObject,
            [](User& user, const network::MoveObjectEvent& event) { Camp::Move(user, event.movelist()); });
  OnCommand(cmd::MoveFlyObject,
            [](User& user, const network::MoveFlyObjectEvent& event) { Camp::MoveFlying(user, event.flyobject()); });
  OnCommand(cmd::AddObject, AddObjects);
  OnCommand(cmd::DeleteObject, DeleteObjects);
  OnCommand(cmd::SaleObject, SellObject);
  OnCommand(cmd::MergeObject, MergeObjects);
  OnCommand(cmd::FeedObject, FeedObject);
  OnCommand(cmd::DieOutObject, ExpireObject);
  OnCommand(cmd::DestroyObject, DestroyObject);
  OnCommand(cmd::UpdateObjectPartData, UpdateObject);
}
