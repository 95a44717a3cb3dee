/*
 * Runs coroutines piecewise across frames. A map ordered by id holds each started routine with a
 * stack of coroutine frames, of which the top one is resumed. Awaiting a routine pushes its frame
 * through `RunningRoutine::current`, and awaiting a Wait stores its condition there; both return
 * control to the loop in `Run`. `Scheduler::ResumeRoutines` later resumes those that are due and
 * sweeps out those that are over, so stopping only sets a mark.
 */
#include "engine/scene/routine.h"

#include <map>
#include <optional>

#include "base/debug.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/time.h"

/// A started routine, with the routines that it is awaiting.
class RunningRoutine {
 public:
  RunningRoutine(Routine routine, const Object* owner) : root_(std::move(routine)), owner_(owner) {
    calls_.push_back(root_.frame_);
  }

  /// The one whose code is running now; routines may start others, so they nest.
  static inline RunningRoutine* current = nullptr;

  // Identity tells an owner that has gone, which ends the routine, from an owner that was never
  // given.
  bool IsOver() const { return calls_.empty() || stopped_ || (owner_.Identity() && !owner_); }
  bool IsOwnedBy(const Object& owner) const { return owner_.Get() == &owner; }
  void Stop() { stopped_ = true; }
  void Call(Routine::Frame frame) { calls_.push_back(frame); }
  void Await(Wait wait) { wait_ = std::move(wait); }

  void ResumeIfDue(bool endOfFrame) {
    if (IsOver() || !wait_ || wait_->endOfFrame != endOfFrame) return;
    if (wait_->isOver()) Run();
  }

  /// Up to the next wait.
  void Run() {
    // Cleared first, since the loop below runs until a new wait is set.
    wait_.reset();
    RunningRoutine* outer = std::exchange(current, this);
    while (!IsOver() && !wait_) {
      // Copied, because resuming may push an awaited routine onto `calls_`. The next pass then
      // runs that one, and once it is done and popped, its awaiter goes on.
      const Routine::Frame frame = calls_.back();
      frame.resume();
      if (frame.done()) calls_.pop_back();
    }
    current = outer;
    // An awaited routine's exception is rethrown in its awaiter. The root has none, so its
    // exception leaves here and is caught in Advance.
    if (calls_.empty()) root_.await_resume();
  }

 private:
  Routine root_;
  Handle<const Object> owner_;
  std::vector<Routine::Frame> calls_;
  std::optional<Wait> wait_;
  bool stopped_ = false;
};

namespace {

/// Never destroyed, like the nodes that their frames refer to.
auto& running = *new std::map<RoutineId, RunningRoutine>;
// Ids rise from 1, so the map is in starting order and 0 stays free for `RoutineId::None`.
std::uint64_t lastId = 0;

/// A routine whose code or whose condition has thrown ends.
template <class Step>
void Advance(RunningRoutine& routine, Step step) {
  try {
    step();
  } catch (const std::exception& exception) {
    routine.Stop();
    Debug::LogException(exception);
  }
}

// The frame test makes even 0 seconds last until the next frame. A wait of 0.2 begun in frame 10
// at time 5.0 ends in frame 11 at the earliest, and not before 5.2.
Wait After(float seconds, double (*now)()) {
  return {
      [now, end = now() + seconds, frame = Time::FrameCount()] { return Time::FrameCount() > frame && now() >= end; }};
}

}  // namespace

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

void Routine::await_suspend(Frame) const { RunningRoutine::current->Call(frame_); }

void Routine::await_resume() const {
  if (frame_.promise().exception) std::rethrow_exception(frame_.promise().exception);
}

Wait Wait::NextFrame() { return RealSeconds(0); }
Wait Wait::EndOfFrame() {
  return {.isOver = [] { return true; }, .endOfFrame = true};
}
Wait Wait::Seconds(float seconds) { return After(seconds, Time::Now); }
Wait Wait::RealSeconds(float seconds) { return After(seconds, Time::UnscaledNow); }
Wait Wait::Until(std::function<bool()> condition) { return {.isOver = std::move(condition), .testAtOnce = true}; }

void Wait::await_suspend(Routine::Frame) { RunningRoutine::current->Await(*this); }

namespace Routines {

RoutineId Start(Routine routine, const Object* owner) {
  const RoutineId id{++lastId};
  RunningRoutine& started = running.try_emplace(id, std::move(routine), owner).first->second;
  Advance(started, [&] { started.Run(); });
  return id;
}

// The entry stays in the map, since the routine may be the very one that is running, and its frame
// must not be destroyed under it.
void Stop(RoutineId id) {
  if (const auto found = running.find(id); found != running.end()) found->second.Stop();
}

void StopAll(const Object& owner) {
  for (auto& [id, routine] : running) {
    if (routine.IsOwnedBy(owner)) routine.Stop();
  }
}

bool IsRunning(RoutineId id) {
  const auto found = running.find(id);
  return found != running.end() && !found->second.IsOver();
}

}  // namespace Routines

void Scheduler::ResumeRoutines(bool endOfFrame) {
  // Routines started during this walk join the end of the map and have already run to their first
  // wait. If the last id is 7, a new 8 is left for a later call.
  const RoutineId newest{lastId};
  for (auto& [id, routine] : running) {
    if (id > newest) break;
    Advance(routine, [&] { routine.ResumeIfDue(endOfFrame); });
  }
  std::erase_if(running, [](const auto& entry) { return entry.second.IsOver(); });
}

void Scheduler::StopAllRoutines() { running.clear(); }
