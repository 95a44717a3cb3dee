#include "server/tasks/progress.h"

#include <algorithm>
#include <string>

#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/tasks/statistics.h"

namespace TaskProgress {
namespace {

/// By task id, what the server has counted of each current task since it became current. A task without an entry
/// became current before the server counted, and its reported progress stands.
constexpr char kSeen[] = "task progress seen";
constexpr int kFightLevelIds = 1000;

Json& Seen(const User& user) {
  Json& seen = user.Note(kSeen);
  if (!seen.IsObject()) seen = Json::Object{};
  return seen;
}

/// As the client matches a report that names an object: by the task's object, else by its tag; a task with neither
/// counts no such report. A report without an object counts toward every task of its kind.
bool Meets(const TaskTableData& task, int objectId) {
  if (objectId == 0) return true;
  if (!task.targetUpgrade.empty()) return false;
  if (task.targetIndex > 0) return task.targetIndex == objectId;
  if (task.targetTag <= 0) return false;
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(objectId);
  return row && std::ranges::count(row->targetTag, task.targetTag) > 0;
}

/// The objects and creatures of the camp that the task's target meets.
int64_t OwnedFor(const User& user, const TaskTableData& task) {
  int64_t owned = 0;
  for (const auto& [key, cell] : user.CampFieldToRead(data::CampData::kGridDataFieldNumber).griddata().grid()) {
    if (cell.entity().id() != 0 && Meets(task, static_cast<int>(cell.entity().id()))) ++owned;
  }
  for (const auto& [id, kind] : user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list()) {
    if (Meets(task, static_cast<int>(id))) owned += kind.list_size();
  }
  return owned;
}

int64_t CuredCells(const User& user) {
  return std::ranges::count_if(user.CampFieldToRead(data::CampData::kGridDataFieldNumber).griddata().grid(),
                               [](const auto& entry) { return entry.second.state() == data::GridStateUnlockAndCured; });
}

/// Buildings of the defence map of the task's kind, at its level or above.
int64_t BuildingsFor(const User& user, const TaskTableData& task) {
  if (task.targetUpgrade.size() < 2) return 0;
  int64_t built = 0;
  for (const auto& [key, cell] : user.Defence().gridmap()) {
    if (cell.griddata().baseid() == 0) continue;
    const auto row = TableDataMgr::TryGetSingleMapObjectTableData(Defence::ObjectIdOf(user, cell.griddata()));
    if (row && row->objectType == task.targetUpgrade[0] && row->level >= task.targetUpgrade[1]) ++built;
  }
  return built;
}

/// A fight level's first star counts one, and a new task starts from the highest level won.
int64_t FightLevelsWon(const User& user) {
  int64_t won = 0, highest = 0;
  for (const auto& [id, level] : user.Levels().fight().levelmap()) {
    if (level.star() == 0) continue;
    ++won;
    highest = std::max<int64_t>(highest, id % kFightLevelIds);
  }
  return won + highest;
}

int64_t Total(const User& user, std::initializer_list<config::Statistic> statistics) {
  int64_t total = 0;
  for (const config::Statistic statistic : statistics) total += static_cast<int64_t>(Statistics::Of(user, statistic));
  return total;
}

/// The counted progress, for the kinds that the server counts itself.
std::optional<int64_t> Counted(const User& user, const TaskTableData& task) {
  const Json* seen = Seen(user).Find(std::to_string(task.id));
  if (!seen) return std::nullopt;
  return seen->AsInt64();
}

/// What the stored game holds of the task's progress; nothing where only the client can tell it.
std::optional<int64_t> HeldProgress(const User& user, const TaskTableData& task) {
  using enum TaskType;
  switch (static_cast<TaskType>(task.targetType)) {
    case Merge_Item:
    case Merge_Five_Item:
    case Monster_Collect:
    case Destroy:
    case Get_Item:
    case Purification_DeadLand:
    case Merge_Purification_DeadLand:
    case BuyBlindBox:
    // Of the judged raids, not of what the client saw fall.
    case PVP_Attack_Destroy_Item_Count:
      return Counted(user, task);
    case Have_Item: {
      const auto counted = Counted(user, task);
      return counted ? std::max(*counted, OwnedFor(user, task)) : counted;
    }
    case Have_Purification_Land: {
      const auto counted = Counted(user, task);
      return counted ? std::max(*counted, CuredCells(user)) : counted;
    }
    case PlayerLevelUp:
      return user.Level();
    case Chapter_Progress:
      return FightLevelsWon(user);
    case Same_Type_Build_Reach_Appoint_Level_Count:
      return BuildingsFor(user, task);
    case PVP_Steal_Gold:
      return Total(user, {config::TotalNumberOfGoldCoinsSnatched});
    case RepairRuinsCount:
      return Total(user, {config::NumberOfObstaclesRepaired, config::NumberOfRuinsRepaired});
    case PVP_Battle_Count:
      // A battle counts as it begins, and the server counts it as it ends: one may be under way.
      return 1 + Total(user, {config::CumulativeNumberOfPvpFailures, config::AccumulatedNumberOfTimesToGetOneStar,
                              config::CumulativeNumberOfTwoStars, config::AccumulatedNumberOfThreeStars});
    case PVP_Battle_Win:
      return Total(user, {config::AccumulatedNumberOfTimesToGetOneStar, config::CumulativeNumberOfTwoStars,
                          config::AccumulatedNumberOfThreeStars});
    case PVP_Get_Trophy_Count:
      return std::max<int64_t>(Total(user, {config::HighestNumberOfTrophiesReached}),
                               user.Amount(data::VariablePVPPoints));
    case Join_Guild:
      return Guilds::Find(user) || user.Number("guild welcome") != 0 ? 1 : 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

void Count(const User& user, TaskType kind, int objectId, int count) {
  Count(user, kind, std::vector<int>{objectId}, count);
}

void Count(const User& user, TaskType kind, const std::vector<int>& objectIds, int count) {
  if (count == 0) return;
  for (const auto& [id, item] : user.GameFieldToRead(data::GameData::kTaskFieldNumber).task().task()) {
    if (item.finish()) continue;
    const auto task = TableDataMgr::TryGetSingleTaskTableData(static_cast<int>(id));
    if (!task || static_cast<TaskType>(task->targetType) != kind ||
        std::ranges::none_of(objectIds, [&](int objectId) { return Meets(*task, objectId); })) {
      continue;
    }
    Json& seen = Seen(user);
    const std::string key = std::to_string(id);
    if (const Json* counted = seen.Find(key)) seen.Set(key, counted->AsInt64() + count);
  }
}

void Start(const User& user, const TaskTableData& row) {
  using enum TaskType;
  int64_t from = 0;
  if (static_cast<TaskType>(row.targetType) == Have_Item) from = OwnedFor(user, row);
  if (static_cast<TaskType>(row.targetType) == Have_Purification_Land) from = CuredCells(user);
  Seen(user).Set(std::to_string(row.id), from);
}

void RequireDone(const User& user, const TaskTableData& row) {
  const auto held = HeldProgress(user, row);
  Require(!held || *held >= row.count, network::StatusTaskIdError);
  // The claimed task is done with.
  Json& seen = Seen(user);
  Json::Object kept;
  for (const Json::Member& member : seen.AsObject()) {
    if (member.name != std::to_string(row.id)) kept.push_back(member);
  }
  seen = std::move(kept);
}

}  // namespace TaskProgress
