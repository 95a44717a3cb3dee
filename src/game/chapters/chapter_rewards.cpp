/*
 * Rolls the free and the purchasable rewards of a won chapter and keeps each list as JSON in the
 * player profile. A stored list wins over a fresh roll, so repeated calls give the same offer
 * until ForgetLists is called. The stored text does not name its chapter, so it has to be
 * forgotten before another run is settled. Rolling reads the run's finished tasks and the objects
 * on the map, which must still be loaded.
 */
#include "game/chapters/chapter_rewards.h"

#include "base/json.h"
#include "base/random.h"
#include "framework/player_profile.h"
#include "game/chapters/chapter_model.h"
#include "game/map/manager/map_registries.h"
#include "game/tasks/task_data.h"
#include "tables/table_data_mgr.h"

namespace ChapterRewards {
namespace {

constexpr size_t kMostFreeEntries = 8;
constexpr int kMainRewardCount = 2;
constexpr int kExtraRolls = 3;
/// How many objects of the map are for sale.
constexpr size_t kRangeNumber = 4;

std::vector<ChapterSettlementRewardItem> RollFreeList(const LevelTableData& level) {
  OrderedMap<int, ChapterSettlementRewardItem> rewards;
  const auto add = [&](int id, int count, bool isTask) {
    // Repeated ids are merged into one entry, and the first add decides isTask: a task's reward
    // that is rolled again keeps its mark and only grows in count.
    if (!rewards.contains(id)) rewards.Add(id, {isTask, id, 0});
    rewards[id].count += count;
  };
  const auto roll = [&](std::string_view output, int times, int count) {
    // The limit counts different objects and is tested before each roll. Task rewards bypass it,
    // and a roll that yields nothing still uses up a try.
    for (int i = 0; i < times && rewards.size() < kMostFreeEntries; ++i) {
      if (const auto object = TableDataMgr::RandomOutput(output)) add(object->id, count, false);
    }
  };

  const std::vector<Ref<TaskData>> tasks = ChapterModel::FinishedTasks();
  for (const Ref<TaskData>& task : tasks) add(task->TableData()->reward->id, 1, true);
  roll(level.freeRewardA, 1, kMainRewardCount);
  if (level.freeRewardNumB) roll(level.freeRewardB, kExtraRolls, 1);
  // Each finished task replaces a roll: with one task done, 3 - 1 = 2 rolls remain, and with three
  // or more the loop does not run.
  if (level.freeRewardNumC) roll(level.freeRewardC, kMostLevelStars - std::ssize(tasks), 1);
  return rewards.Values();
}

std::vector<int> RollShopList(const LevelTableData& level) {
  std::vector<int> ids;
  if (level.payRewardNum) {
    const float count =
        Random::Range(static_cast<float>(level.payRewardNum->min), static_cast<float>(level.payRewardNum->max));
    // The fraction is cut off, so 3.7 gives three rolls.
    for (int left = static_cast<int>(count); left > 0; --left) {
      if (const auto object = TableDataMgr::RandomOutput(level.payReward)) ids.push_back(object->id);
    }
  }
  std::vector<int> onMap;
  for (const auto& [id, objects] : MapMgr::GroundEntityMapObjectDict()) {
    // Each object on the map is entered separately, so a kind that stands there five times is five
    // times as likely to be drawn as a single one.
    if (TableDataMgr::GetSingleMapObjectTableData(id)->salePrice >= 1) onMap.insert(onMap.end(), objects.size(), id);
  }
  Random::Shuffle(onMap);
  ids.insert(ids.end(), onMap.begin(), onMap.begin() + std::min(onMap.size(), kRangeNumber));
  return ids;
}

template <class List>
List StoredOr(const std::string& stored, List rolled, void (*save)(const std::string&)) {
  // Text that cannot be parsed counts as no list and is overwritten. The caller has already rolled
  // by now; that roll is dropped if the stored list is used.
  if (const std::optional<List> list = stored.empty() ? std::nullopt : TryFromJson<List>(stored)) return *list;
  save(ToJson(rolled));
  return rolled;
}

}  // namespace

std::vector<ChapterSettlementRewardItem> FreeList(const LevelTableData& level) {
  return StoredOr(PlayerProfile::LoadChapterSettlementFreeRewardListData(), RollFreeList(level),
                  PlayerProfile::SaveChapterSettlementFreeRewardListData);
}

std::vector<int> ShopList(const LevelTableData& level) {
  return StoredOr(PlayerProfile::LoadChapterSettlementDiamondRewardListData(), RollShopList(level),
                  PlayerProfile::SaveChapterSettlementDiamondRewardListData);
}

void ForgetLists() {
  PlayerProfile::SaveChapterSettlementFreeRewardListData("");
  PlayerProfile::SaveChapterSettlementDiamondRewardListData("");
}

}  // namespace ChapterRewards
