/*
 * Keeps a queue of actions behind a mutex; any thread may add to it, and a component on a
 * persistent node empties it at each update. A scene reset drops what still waits.
 */
#include "framework/thread_util.h"

#include <deque>
#include <mutex>
#include <thread>

#include "base/debug.h"
#include "framework/service_node.h"

namespace ThreadUtil {
namespace {

const std::thread::id mainThread = std::this_thread::get_id();

std::mutex mutex;
std::deque<Action> actionList;

bool Empty() {
  const std::scoped_lock lock(mutex);
  return actionList.empty();
}

Action TakeNext() {
  const std::scoped_lock lock(mutex);
  if (actionList.empty()) return nullptr;
  Action action = std::move(actionList.front());
  actionList.pop_front();
  // An empty result means that nothing was queued, which DropAll relies on to end its loop.
  return action;
}

void DropAll() {
  while (TakeNext()) {
  }
}

class QueueRunner : public Component {
  void OnAwake() override { Scene::onReset.Add(DropAll); }

  void OnUpdate() override {
    while (!Empty()) {
      // Only this loop takes from the queue, so what it saw there should still be there.
      const Action action = TakeNext();
      if (!action) {
        Debug::LogError("子线程向主线程转出事件为空");
        continue;
      }
      // No lock is held here, so the action may post again; the mutex is not recursive and would
      // otherwise block.
      action();
      Debug::Log("子线程向主线程转出事件");
    }
  }
};

}  // namespace

void Initialize() { ServiceNode<QueueRunner>("ThreadTool"); }

void QueueActionToMainThread(Action action) {
  if (std::this_thread::get_id() == mainThread) Initialize();
  // Refused here, so that an empty action can't pass for an empty queue.
  if (!action) return Debug::LogError("$子线程向主线程加入事件为空");
  {
    const std::scoped_lock lock(mutex);
    actionList.push_back(std::move(action));
  }
  Debug::Log("子线程向主线程加入事件");
}

}  // namespace ThreadUtil
