/*
 * Wraps each routine in another that awaits it and then calls back, and starts the wrappers on one
 * persistent component, so that a single stop reaches them all.
 */
#include "framework/routine_util.h"

#include "framework/service_node.h"

namespace RoutineUtil {
namespace {

class RoutineRunner : public Component {};

Handle<RoutineRunner> runner;

Routine Perform(Routine routine, Action callback) {
  co_await routine;
  if (callback) callback();
}

}  // namespace

void DoRoutine(Routine routine, Action callback) {
  runner = ServiceNode<RoutineRunner>("RoutineTool");
  runner->StartRoutine(Perform(std::move(routine), std::move(callback)));
}

void DoStopAllRoutine() {
  if (runner) runner->StopAllRoutines();
}

}  // namespace RoutineUtil
