// The look of a skill of the simulation, in up to three phases that run on the display's time.
#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"

class LogicSkillBase;

/// The figures of each phase have its animation: "skill_start", "skill_duration" or "skill_end".
class SkillBase : public Component {
 public:
  enum class Progress { None, Start, Duration, End, Complete };

  /// A greater order is drawn in front.
  virtual void StartSkill(int order);
  void CustomUpdate();
  void Clear();

  Ref<LogicSkillBase> logicSkill;
  Progress progress = Progress::None;

 protected:
  using Figures = std::vector<Handle<SkeletonAnimation>>;

  Figures startSkeleton;
  Figures durationSkeleton;
  Figures endSkeleton;
  BINDINGS(SkillBase, startSkeleton, durationSkeleton, endSkeleton)

 private:
  /// Begins the next phase that has figures.
  void NextPhase();
  bool TryBegin(Progress phase, bool havePhase, const Figures& figures, std::string_view animation);
  void SkillComplete() { progress = Progress::Complete; }

  // Whether each phase has any figures to animate.
  bool haveStart = false;
  bool haveDuration = false;
  bool haveEnd = false;

  double startTime_ = 0;  ///< The seconds of each phase.
  double durationTime_ = 0;
  double endTime_ = 0;
  double skillTime_ = 0;  ///< Spent in the current phase.
};

/// Plays its first two end animations at its own place, wherever the template has them.
class Skill_5506 : public SkillBase {
 public:
  void StartSkill(int order) override;
};
