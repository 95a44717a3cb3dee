// Placing, merging and removing the objects of the camp.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace {

void ReplaceObjects(User& user, const network::ReplaceObjectEvent& event) {
  for (const network::ObjectInfo& object : event.objectlist()) {
    Camp::CellAt(user, object.coordinate().coordinate()).clear_entity();
  }
  Camp::Add(user, event.objectlist());
}

void AddObjects(User& user, const network::AddObjectEvent& event) {
  Camp::Add(user, event.objectlist());
  for (const data::FlyObjectInfo& flying : event.flyobjectlist()) Camp::SetFlying(user, flying);
}

void DeleteObjects(User& user, const network::DeleteObjectEvent& event) {
  for (const data::CoordinateData& object : event.objectlist()) {
    if (Camp::Lift(user, object).id() == ObjectId::kAdBox) {
      user.Game().mutable_extend()->mutable_videoad()->mutable_box()->set_userremove(true);
    }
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

void MergeObjects(User& user, const network::MergeObjectEvent& event) {
  // First, since an object that wakes only to be merged is still discovered.
  for (const data::Coordinate& cell : event.terrainlist()) Camp::Cure(user, cell);
  for (const data::CoordinateData& object : event.removecoordinate()) Camp::Lift(user, object);
  Camp::Move(user, event.movelist());
  Camp::Add(user, event.addobject());
  for (const data::SingleMonster& monster : event.addmonster()) Camp::AddMonster(user, monster);
  Camp::AddBall(user, event.addfloating());
  user.Add(data::VariableExp, event.addexp());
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

  Camp::Lift(user, event.target().coordinate());
  Camp::Add(user, event.addobject());
  Camp::AddBall(user, event.addfloating());
}

void ExpireObject(User& user, const network::DieOutObjectEvent& event) {
  Camp::Lift(user, event.object());
  Camp::Add(user, event.addobject());
}

void DestroyObject(User& user, const network::DestroyObjectEvent& event) {
  Camp::Lift(user, event.object());
  Camp::Add(user, event.addobject());
  Camp::AddBall(user, event.addfloating());
}

void UpdateObject(User& user, const network::UpdateObjectPartDataEvent& event) {
  data::MapObjectData& stored = Camp::ObjectAt(user, event.object().coordinate());
  Require(event.object().object().id() == stored.id(), network::StatusSourceObjError);
  const uint32_t skin = stored.skinid();  // which the client never writes
  stored = event.object().object();
  stored.set_skinid(skin);
}

}  // namespace

SERVER_FEATURE(CampObjects) {
  OnCommand(cmd::MoveObject,
            [](User& user, const network::MoveObjectEvent& event) { Camp::Move(user, event.movelist()); });
  OnCommand(cmd::MoveFlyObject,
            [](User& user, const network::MoveFlyObjectEvent& event) { Camp::SetFlying(user, event.flyobject()); });
  OnCommand(cmd::ReplaceObject, ReplaceObjects);
  OnCommand(cmd::AddObject, AddObjects);
  OnCommand(cmd::DeleteObject, DeleteObjects);
  OnCommand(cmd::SaleObject, SellObject);
  OnCommand(cmd::MergeObject, MergeObjects);
  OnCommand(cmd::FeedObject, FeedObject);
  OnCommand(cmd::DieOutObject, ExpireObject);
  OnCommand(cmd::DestroyObject, DestroyObject);
  OnCommand(cmd::UpdateObjectPartData, UpdateObject);
}
