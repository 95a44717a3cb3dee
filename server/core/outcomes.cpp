#include "server/core/outcomes.h"

#include <vector>

#include "tables/table_data_mgr.h"
#include "tables/weighted_list.h"

namespace Outcomes {
namespace {

/// A Loot row may name itself, so the walk keeps the rows that it has seen.
void AddList(std::string_view list, std::set<int>& found, std::set<int>& lootSeen) {
  const auto parsed = WeightedOutputList::Parse(list);
  if (!parsed) return;
  std::vector<WeightedOutputList::Output> outputs = parsed->candidates;
  outputs.push_back(parsed->defaultOutput);
  for (const WeightedOutputList::Output& output : outputs) {
    if (output.id == 0) continue;
    if (output.IsObject()) {
      found.insert(output.id);
    } else if (const auto loot = TableDataMgr::TryGetSingleLootTableData(output.id);
               loot && lootSeen.insert(output.id).second) {
      AddList(loot->outputItems, found, lootSeen);
    }
  }
}

/// What one object gives or becomes directly.
std::set<int> NextOf(int id) {
  std::set<int> next;
  std::set<int> lootSeen;
  const auto add = [&](std::string_view list) { AddList(list, next, lootSeen); };
  if (const auto object = TableDataMgr::TryGetSingleMapObjectTableData(id)) {
    if (const auto kind = TableDataMgr::TryGetSingleItemTypeTableData(object->objectType)) {
      next.insert(kind->itemList.begin(), kind->itemList.end());
    }
  }
  if (const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id)) {
    add(tap->mainOutput);
    add(tap->otherOutput);
    add(tap->extraOutput);
    if (tap->itemType != 0) next.insert(tap->itemType);
  }
  if (const auto merge = TableDataMgr::TryGetSingleMergeEventTableData(id)) {
    next.insert({merge->targetId, merge->discountItem});
    next.insert(merge->mergeList.begin(), merge->mergeList.end());
    add(merge->extraItems1);
    add(merge->extraItems2);
    add(merge->extraItems3);
  }
  if (const auto spawn = TableDataMgr::TryGetSingleSpawnEventTableData(id)) {
    add(spawn->output);
    add(spawn->weatherOutput);
  }
  if (const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id)) add(harvest->output);
  if (const auto charge = TableDataMgr::TryGetSingleTimeEventTableData(id)) {
    add(charge->output);
    next.insert(charge->resourcesOutput);
  }
  if (const auto death = TableDataMgr::TryGetSingleNaturalDeathTableData(id)) {
    add(death->output);
    add(death->weatherOutput);
  }
  if (const auto destruct = TableDataMgr::TryGetSingleDestructEventTableData(id)) {
    add(destruct->output);
    add(destruct->otherOutput);
  }
  if (const auto feed = TableDataMgr::TryGetSingleFeedEventTableData(id)) add(feed->output);
  if (const auto devour = TableDataMgr::TryGetSingleDevourTableData(id)) {
    add(devour->output);
    next.insert(devour->itemType);
  }
  if (const auto monster = TableDataMgr::TryGetSingleMonsterTableData(id)) add(monster->deathOutput);
  if (const auto tower = TableDataMgr::TryGetSingleTowerTableData(id)) add(tower->deathOutput);
  if (const auto house = TableDataMgr::TryGetSingleHouseTableData(id)) add(house->deathOutput);
  for (const auto& box : TableDataMgr::GetAllBlindBoxTableData()) {
    if (box->blindBoxId == id) next.insert(box->objectId);
  }
  next.erase(0);
  return next;
}

}  // namespace

std::set<int> OfList(std::string_view list) {
  std::set<int> found;
  std::set<int> lootSeen;
  AddList(list, found, lootSeen);
  return found;
}

std::set<int> Closure(std::set<int> objects) {
  std::vector<int> toVisit(objects.begin(), objects.end());
  while (!toVisit.empty()) {
    const int id = toVisit.back();
    toVisit.pop_back();
    for (const int next : NextOf(id)) {
      if (objects.insert(next).second) toVisit.push_back(next);
    }
  }
  return objects;
}

}  // namespace Outcomes
