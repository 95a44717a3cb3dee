// The lucky tree: a drawn set of tasks, each of which asks for some objects from the base camp.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "tables/rows/activities.h"

namespace network {
class CreateLuckyTreeTaskEvent;
}

struct LuckyTreeActivityData {
  Event<> Event_OnCurrentCountChanged;

  int Index = 0;  ///< In the server's list.
  Ref<const LuckyTreeTaskTableData> TaskData;
  Ref<const LuckyTreeRewardTableData> RewardData;
  int CurrentCount = 0;  ///< Of the needed objects on the map.
  bool Completed = false;
};

namespace LuckyTreeActivityModel {

/// Empty until the tasks have been drawn.
const std::vector<Ref<LuckyTreeActivityData>>& DataList();

/// An object of that id has joined the base camp or left it.
void UpdateLuckyTreeActivity(int objectId);

/// Draws by weight among the rows that are open to the player. A kind without any is left out.
network::CreateLuckyTreeTaskEvent RandomTasks();
// Both call back once the server has agreed.
void CreateTasks(Action onCreated);
/// The objects leave the map at once.
void HandIn(const LuckyTreeActivityData& task, Action onPaid);
void CompleteOneTask(int index);

}  // namespace LuckyTreeActivityModel
