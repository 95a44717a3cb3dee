// The scene's own bookkeeping: who owns the roots, who is due which call, and what ends with this frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

class Scheduler {
 public:
  enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kPhaseCount };

  static std::vector<std::unique_ptr<Node>>& Roots();

  /// Lists a component that has just begun to run.
  static void Enlist(Component& component);
  static void RunPhase(Phase phase);

  static void Doom(Node& node);
  static void Doom(Component& component);
  static void DestroyDoomed();

  static void MakePersistent(Node& root) { root.persistent_ = true; }
  static bool IsPersistent(const Node& root) { return root.persistent_; }
  static void NotifyPause(bool paused);
  static void NotifyQuit();

  /// Defined with the routines.
  static void ResumeRoutines(bool endOfFrame);
  static void StopAllRoutines();

 private:
  static void StartNewcomers();
  static std::vector<Handle<Component>> ComponentsBelow(const Node& node);
  static std::vector<Handle<Component>> AwakeComponents();
  static void Destroy(Node& node);
};
