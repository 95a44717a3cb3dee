// The three task chains of the base camp, and the level pass.
#include "server/feature.h"
#include "server/shop/orders.h"
#include "server/tasks/progress.h"
#include "server/tasks/statistics.h"

namespace {

// The thousands of an id name its chain, so 2001 opens chain 2; SetTask relies on this.
constexpr int kFirstTasks[] = {1001, 2001, 3001};
constexpr int kIdsPerChain = 1000;
// Both pass marks start here, so ClaimLevelGlory passes over rows up to level 4 and pays from
// level 5 on.
constexpr int kLevelBeforeFirstReward = 4;

auto& TasksOf(const User& user) { return *user.GameField<&data::GameData::mutable_task>().mutable_task(); }

data::TaskItem& CurrentTask(const User& user, uint32_t id) {
  // The map holds just the current task of each chain, and its operator[] would add an empty entry
  // for any other id, so this check must come first.
  Require(TasksOf(user).contains(id), network::StatusTaskIdNotExist);
  return TasksOf(user)[id];
}

/// A row without a count has a target that only the client knows.
uint32_t Clamped(int64_t progress, const TaskTableData& row) {
  return std::clamp<int64_t>(progress, 0, row.count > 0 ? row.count : INT32_MAX);
}

void UpdateTask(User& user, const network::UpdateTaskEvent& event) {
  data::TaskItem& task = CurrentTask(user, event.id());
  const auto row = TableDataMgr::GetSingleTaskTableData(event.id());
  // The sum is made in 64 bits and then clamped, so a large report stops at the target instead of
  // wrapping: 8 plus 5 towards a count of 10 is stored as 10.
  task.set_progress(Clamped(int64_t{task.progress()} + event.addcount(), *row));
}

uint32_t StartingProgress(const User& user, const TaskTableData& row, const network::FinishTaskEvent& event) {
  // The client goes on to report its trophies, which must not count twice.
  if (static_cast<TaskType>(row.targetType) == TaskType::PVP_Get_Trophy_Count) return 0;
  int64_t total = 0;
  // The event only names the statistics; their amounts are looked up here. Amounts of 7 and 5
  // start a task with a count of 10 at 10, ready to be finished.
  for (const int statistic : event.statistic()) total += Statistics::Of(user, statistic);
  return Clamped(total, row);
}

network::FinishTaskResponse FinishTask(User& user, const network::FinishTaskEvent& event) {
  data::TaskItem& task = CurrentTask(user, event.id());
  const auto row = TableDataMgr::GetSingleTaskTableData(event.id());
  Require(!task.finish(), network::StatusAlreadyReceived);
  // A row with a count of 0 passes here at any progress, which leaves the decision to RequireDone.
  Require(std::cmp_greater_equal(task.progress(), row->count), network::StatusTaskIdError);
  TaskProgress::RequireDone(user, *row);
  task.set_finish(true);

  std::vector<Article> rewards;
  if (row->reward) rewards.push_back(*row->reward);
  if (row->expReward > 0) rewards.push_back({data::VariableExp, row->expReward});
  network::FinishTaskResponse reply;
  *reply.mutable_reward() = user.Grant(rewards);

  // The last task of a chain stays in the map with its finish flag, so a repeat is refused as
  // already received. Any other task is erased, and a repeat finds no such id.
  if (row->nextTask > 0) {
    reply.set_nexttaskid(row->nextTask);
    reply.set_progress(StartingProgress(user, *TableDataMgr::GetSingleTaskTableData(row->nextTask), event));
    // This ends the life of the entry that "task" refers to, so "task" must not be used from here
    // on.
    TasksOf(user).erase(event.id());
    TasksOf(user)[row->nextTask].set_progress(reply.progress());
    TaskProgress::Start(user, *TableDataMgr::GetSingleTaskTableData(row->nextTask));
  }
  return reply;
}

/// Every player owns both tracks.
network::GetLevelGloryRewardResponse ClaimLevelGlory(User& user) {
  data::LevelGloryData& pass = user.GameField<&data::GameData::mutable_levelglory>();
  std::vector<Article> rewards;
  for (const auto& row : TableDataMgr::GetAllLevelGloryRewardTableData()) {
    // The mark rises within the loop, so rows must come in rising order of level, one for each
    // level; a row at or below the mark is skipped. With the mark at 4 and a player of level 7,
    // rows 5, 6 and 7 are paid and the mark ends at 7.
    if (std::cmp_less_equal(row->unlockLevel, pass.normalrewardlevel()) || row->unlockLevel > user.Level()) continue;
    if (row->freeReward) rewards.push_back(*row->freeReward);
    rewards.insert(rewards.end(), row->rechargeReward.begin(), row->rechargeReward.end());
    pass.set_normalrewardlevel(row->unlockLevel);
    pass.set_advancedrewardlevel(row->unlockLevel);
  }
  network::GetLevelGloryRewardResponse reply;
  reply.set_normalrewardlevel(pass.normalrewardlevel());
  reply.set_advancedrewardlevel(pass.advancedrewardlevel());
  *reply.mutable_reward() = user.Grant(rewards);
  return reply;
}

void CheckPassOrder(User& user, const recharge::OrderItemInfo& order) {
  Require(std::cmp_equal(order.identifier(), ConstValue(GameConst::kGloryPassProduct)), network::StatusActivityNotOpen);
  Require(!user.GameFieldToRead(data::GameData::kLevelGloryFieldNumber).levelglory().activation(),
          network::StatusPurchaseCountLimit);
}

// The order itself brings no reward: ClaimLevelGlory pays the rechargeReward items without looking
// at this flag, which CheckPassOrder reads to refuse a second purchase.
data::RewardData ActivatePass(User& user, const recharge::OrderItemInfo&) {
  user.GameField<&data::GameData::mutable_levelglory>().set_activation(true);
  return {};
}

void StartChains(User& user) {
  for (const int id : kFirstTasks) {
    TasksOf(user)[id] = {};
    TaskProgress::Start(user, *TableDataMgr::GetSingleTaskTableData(id));
  }
  user.GameField<&data::GameData::mutable_levelglory>().set_normalrewardlevel(kLevelBeforeFirstReward);
  user.GameField<&data::GameData::mutable_levelglory>().set_advancedrewardlevel(kLevelBeforeFirstReward);
}

/// Makes the task "id" the current one of its chain, at "progress".
void SetTask(User& user, const Json& arguments) {
  const int id = arguments["id"].AsInt();
  auto& tasks = TasksOf(user);
  // Finds the chain's present task by its thousands: for id 2005 an entry 2003 matches, as both
  // give 2. Erasing it keeps one task in each chain, and clears the finish flag when the same id
  // is set again.
  const auto old =
      std::ranges::find(tasks, id / kIdsPerChain, [](const auto& entry) { return int(entry.first) / kIdsPerChain; });
  if (old != tasks.end()) tasks.erase(old);
  tasks[id].set_progress(arguments["progress"].AsInt());
  TaskProgress::Start(user, *TableDataMgr::GetSingleTaskTableData(id));
}

}  // namespace

SERVER_FEATURE(Tasks) {
  OnNewUser(StartChains);
  OnCommand(cmd::UpdateTask, UpdateTask);
  OnCommand(cmd::FinishTask, FinishTask);
  OnCommand(cmd::GetLevelGloryReward, ClaimLevelGlory);
  Orders::Sell(recharge::RechargeItemTypeLevelGlory, {CheckPassOrder, ActivatePass});
  OnUserControl("set-task", SetTask);
}
