/*
 * Drives the order of a frame and the change of scenes. `BeginFrame` moves the counter and the
 * unscaled clock, `UpdateFrame` runs the phases on scaled time, and `EndFrame` finishes with late
 * routines, destruction and a pending switch. The Time functions read the shared `frame`, so what
 * they return depends on the step that is running. `Load` only notes a name, so the tree is not
 * replaced while the updates walk it.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <optional>

#include "engine/layout/templates.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/time.h"

namespace {

/// After a long frame the fixed steps catch up only this far, or a slow machine would never recover.
constexpr double kMaxFixedBacklog = 1.0 / 3;

struct FrameClock {
  float delta = 0;
  float unscaledDelta = 0;
  double now = 0;
  double unscaledNow = 0;
  double fixedBacklog = 0;
  int frameCount = 0;
  float scale = 1;
} frame;

std::string currentScene;
std::optional<std::string> nextScene;

void RunFixedSteps(float delta) {
  // A delta of 0.05 on an empty backlog runs two steps of 0.02 and leaves about 0.01 for the next
  // frame. The cap allows at most 16 steps in one frame.
  frame.fixedBacklog = std::min(frame.fixedBacklog + delta, kMaxFixedBacklog);
  // `Time::Delta` gives the fixed step during these calls; UpdateFrame puts the frame's own delta
  // back afterwards.
  frame.delta = Time::kFixedDelta;
  for (; frame.fixedBacklog >= Time::kFixedDelta; frame.fixedBacklog -= Time::kFixedDelta) {
    Scheduler::RunPhase(Scheduler::kFixedUpdate);
  }
}

void SwitchTo(std::string name) {
  for (const auto& root : Scheduler::Roots()) {
    if (!Scheduler::IsPersistent(*root)) root->Destroy();
  }
  // The old roots end before the name changes, so their last calls still see the old scene's name.
  Scheduler::DestroyDoomed();
  currentScene = std::move(name);
  Templates::InstantiateAsRoots(currentScene);
}

// For "panel/title", an active "panel" is asked for "title" below it; if it has none, the search
// goes on inside it and then among its later siblings. Inactive nodes are skipped with all below
// them, but the part after the slash goes through `Node::Find`, which counts inactive ones.
Handle<Node> FindActive(const std::vector<std::unique_ptr<Node>>& nodes, std::string_view path) {
  const std::size_t slash = path.find('/');
  for (const auto& node : nodes) {
    if (!node->ActiveSelf()) continue;
    if (node->Name() == path.substr(0, slash)) {
      if (slash == std::string_view::npos) return *node;
      if (Handle<Node> found = node->Find(path.substr(slash + 1))) return found;
    }
    if (Handle<Node> found = FindActive(node->OwnedChildren(), path)) return found;
  }
  return {};
}

}  // namespace

namespace Time {

float Delta() { return frame.delta; }
float UnscaledDelta() { return frame.unscaledDelta; }
double Now() { return frame.now; }
double UnscaledNow() { return frame.unscaledNow; }
int FrameCount() { return frame.frameCount; }
float Scale() { return frame.scale; }
// A negative scale counts as 0, which stops scaled time instead of turning it back.
void SetScale(float scale) { frame.scale = std::max(scale, 0.f); }

}  // namespace Time

namespace Scene {

// Constant initialization makes these events ready before any dynamic initializer runs, so static
// objects elsewhere can subscribe in any order.
constinit Event<> onAnimate;
constinit Event<> onLayout;
constinit Event<> onReset;

void BeginFrame(float unscaledDelta) {
  ++frame.frameCount;
  frame.unscaledDelta = unscaledDelta;
  frame.unscaledNow += unscaledDelta;
}

void UpdateFrame() {
  // Scaled time moves after the input, which may have changed the scale.
  const float delta = frame.unscaledDelta * frame.scale;
  frame.now += delta;
  RunFixedSteps(delta);

  frame.delta = delta;
  Scheduler::RunPhase(Scheduler::kUpdate);
  Scheduler::ResumeRoutines(false);
  onAnimate.Raise();
  Scheduler::RunPhase(Scheduler::kLateUpdate);
  // What was destroyed during the frame must not be laid out or drawn once more.
  Scheduler::DestroyDoomed();
  onLayout.Raise();
}

void RunFrame(float unscaledDelta) {
  BeginFrame(unscaledDelta);
  UpdateFrame();
}

void EndFrame() {
  // Comes first, so that what these routines destroy or load is still dealt with in this frame.
  Scheduler::ResumeRoutines(true);
  Scheduler::DestroyDoomed();
  // Emptied before the switch, so a `Load` called while the new scene is being built is kept for
  // the next EndFrame.
  if (nextScene) SwitchTo(*std::exchange(nextScene, std::nullopt));
}

void Load(std::string name) { nextScene = std::move(name); }
const std::string& CurrentName() { return currentScene; }
void MakePersistent(Node& root) { Scheduler::MakePersistent(root); }

std::vector<Handle<Node>> Roots() {
  std::vector<Handle<Node>> roots;
  for (const auto& root : Scheduler::Roots()) roots.emplace_back(*root);
  return roots;
}

Handle<Node> Find(std::string_view path) { return FindActive(Scheduler::Roots(), path); }

void NotifyPause(bool paused) { Scheduler::NotifyPause(paused); }
void NotifyQuit() { Scheduler::NotifyQuit(); }

void Reset() {
  // Repeated because components that end may create new roots. Persistent roots go too.
  while (!Scheduler::Roots().empty()) {
    for (const auto& root : Scheduler::Roots()) root->Destroy();
    Scheduler::DestroyDoomed();
  }
  Scheduler::StopAllRoutines();
  onReset.Raise();
  // Also sets the time scale back to 1 and empties the fixed backlog.
  frame = {};
  currentScene.clear();
  nextScene.reset();
}

}  // namespace Scene
