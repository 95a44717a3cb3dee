/*
 * Holds the lucky tree's current tasks in one shared list and exchanges them with the server. A
 * refresh of the open activity fetches the list, while a new draw is rolled here, sent off, and
 * loaded from the reply in the same way. Changes on the map reach the tasks as a fresh count plus
 * an event for whoever displays them. Handing in removes objects from the map first, and the task
 * becomes completed when the server's reply pays the reward.
 */
#include "game/activities/lucky_tree_activity_model.h"

#include "base/random.h"
#include "game/account/player_model.h"
#include "game/activities/activity_model.h"
#include "game/activities/activity_rewards.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/collection/museum_model.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_queries.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace LuckyTreeActivityModel {
namespace {

/// By what they pay.
enum TaskKind { kFoodTask = 1, kObjectTask = 2, kMonsterTask = 3 };

std::vector<Ref<LuckyTreeActivityData>> dataList;

int CountOnMap(int objectId) { return std::ssize(MapMgr::GetMapObjectListForUnlockId(objectId)); }

// Replaces the whole list, so a Ref kept from before points to a task that is no longer in it.
// Index is read before the push: the first task gets 0, and Index equals the position that
// CompleteOneTask looks up.
void Load(const network::GetLuckyTreeTaskResponse& reply) {
  dataList.clear();
  for (const data::LuckyTreeItem& item : reply.task()) {
    const auto task = MakeRef<LuckyTreeActivityData>();
    task->Index = std::ssize(dataList);
    task->TaskData = TableDataMgr::GetSingleLuckyTreeTaskTableData(item.taskid());
    task->RewardData = TableDataMgr::GetSingleLuckyTreeRewardTableData(item.rewardid());
    task->CurrentCount = CountOnMap(task->TaskData->needItem->id);
    task->Completed = item.finish();
    dataList.push_back(task);
  }
}

void OnActivityRefresh(const Ref<ActivityBaseData>& activity) {
  if (activity->IsOpenAs(data::ActivityTypeLuckyTree))
    GameMgr::GameNetMgr().Send(cmd::LuckyTreeCmdGetTask, OnReply<network::GetLuckyTreeTaskResponse>(Load));
}

// Picks with replacement, so one row can come up several times. Weights of 10, 30 and 60 give
// running totals of 10, 40 and 100: a roll of 9 takes the first row, 10 the second and 40 the
// third, because upper_bound finds the first total above the roll. A row of weight 0 repeats the
// total before it and cannot be picked.
void Draw(network::CreateLuckyTreeTaskEvent& event, TaskKind kind, int count) {
  std::vector<std::pair<int, int>> idsByRunningWeight;
  int total = 0;
  for (const auto& row : TableDataMgr::GetAllLuckyTreeTaskTableData()) {
    const bool eligible = row->taskType == kind && PlayerModel::GameData().Level() >= row->openClass &&
                          MuseumModel::IsUnlocked(row->unlockNeedItemId);
    if (eligible) idsByRunningWeight.emplace_back(total += row->weight, row->id);
  }
  // Without an eligible row a pick reaches none and asks for task 0, which the server leaves out.
  for (int pick = 0; pick < count; ++pick) {
    const int roll = total > 0 ? Random::Range(0, total) : 0;
    const auto picked = std::ranges::upper_bound(idsByRunningWeight, roll, {}, &std::pair<int, int>::first);
    event.add_tasklist(picked != idsByRunningWeight.end() ? picked->second : 0);
  }
}

}  // namespace

const std::vector<Ref<LuckyTreeActivityData>>& DataList() { return dataList; }

void UpdateLuckyTreeActivity(int objectId) {
  for (const auto& task : dataList) {
    // The loop goes on after a match, since several tasks may need the same object.
    if (task->TaskData->needItem->id != objectId) continue;
    task->CurrentCount = CountOnMap(objectId);
    task->Event_OnCurrentCountChanged.Raise();
  }
}

network::CreateLuckyTreeTaskEvent RandomTasks() {
  const int monsterTasks = ConstValue(GameConst::kLuckyTreeMonsterTasks);
  const int objectTasks = Random::Range(ConstValue(GameConst::kLuckyTreeMinObjectTasks),
                                        ConstValue(GameConst::kLuckyTreeMaxObjectTasks) + 1);
  network::CreateLuckyTreeTaskEvent event;
  Draw(event, kMonsterTask, monsterTasks);
  Draw(event, kObjectTask, objectTasks);
  // Food fills what the other two kinds leave: of 6 tasks with 1 monster and 2 object tasks, 3 are
  // food. A remainder of zero or less draws none.
  Draw(event, kFoodTask, ConstValue(GameConst::kLuckyTreeTaskCount) - monsterTasks - objectTasks);
  return event;
}

void CreateTasks(Action onCreated) {
  GameMgr::GameNetMgr().Send(cmd::LuckyTreeCmdCreateTask, RandomTasks(),
                             OnReply<network::GetLuckyTreeTaskResponse>([onCreated](const auto& reply) {
                               // Loaded before the callback, so that the callback already finds
                               // the new tasks in DataList.
                               Load(reply);
                               onCreated();
                             }));
}

void HandIn(const LuckyTreeActivityData& task, Action onPaid) {
  const Article need = *task.TaskData->needItem;
  network::FinishLuckyTreeTaskEvent event;
  event.set_index(task.Index);
  for (const Loan<MapObject>& object : MapMgr::GetMapObjectListForUnlockId(need.id)) {
    // Takes no more than the task needs and leaves spare objects on the map. There is no check for
    // too few, so the caller must make sure that enough are there.
    if (event.removelist_size() == need.count) break;
    *event.add_removelist() = ComUtil::ConvertPointToCoordinateData(object->StaticPos(), need.id);
    // Has to follow the line that reads the object's position for the request.
    MapMgr::RemoveOneMapObject(object);
  }
  GameMgr::GameNetMgr().Send(cmd::LuckyTreeCmdFinishTask, event,
                             OnReply<network::CommonRewardResponse>([index = task.Index, onPaid](const auto& reply) {
                               // The index is captured by value because the caller's task need not
                               // outlive the request. The task is completed before onPaid, so a
                               // redraw from there shows it as done.
                               ReceiveAndShowReward(reply.reward());
                               CompleteOneTask(index);
                               onPaid();
                             }));
}

void CompleteOneTask(int index) { dataList.at(index)->Completed = true; }

}  // namespace LuckyTreeActivityModel

void RegisterLuckyTreeActivityModel() {
  ModelMgr::RegisterModel(
      {.Initialize = [] { ActivityModel::Event_ActivityDataRefresh.Add(LuckyTreeActivityModel::OnActivityRefresh); }});
}
