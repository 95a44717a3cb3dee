// What a `Tween` points to, and the list of running tweens. Private to this folder.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

/// Owned by the running list, or by its sequence. Callbacks may kill any tween, so callers hold a `Ptr` meanwhile.
class TweenState : public std::enable_shared_from_this<TweenState> {
 public:
  using Ptr = std::shared_ptr<TweenState>;

  /// A tween on the running list.
  static Tween Start(float seconds, std::function<Tweens::Apply()> begin);
  /// A copy of the running list, oldest first.
  static std::vector<Ptr> Running();

  /// Makes a running tween a step of this one. With `join`, at the time of the last append.
  void Append(const Ptr& step, bool join);
  void Insert(double time, const Ptr& step);

  void Complete();
  void Kill();
  /// Kills this tween or those of its steps whose target matches.
  void KillTargets(const std::function<bool(const Handle<const Object>&)>& matches);
  bool HasTarget(const Handle<const Object>& wanted) const;

  bool IsAlive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused && !completed_; }
  float Elapsed() const { return static_cast<float>(MomentAt(position_).time); }
  float Duration() const { return static_cast<float>(duration_); }

  Ease ease = Ease::OutQuad;
  Curve curve;  ///< Replaces `ease` if it has keys.
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  Handle<const Object> target;
  Action onStart, onUpdate, onComplete, onKill;

 private:
  struct Step {
    double start;  ///< The step's own delay included.
    Ptr tween;
  };
  struct Moment {
    std::int64_t pass;
    double time;
  };

  static void AdvanceAll();
  static void DropAll();

  bool IsEndless() const { return loops < 0; }
  double Length() const;
  Moment MomentAt(double position) const;
  bool IsBackwards(std::int64_t pass) const { return loopType == LoopType::Yoyo && pass % 2 == 1; }
  bool HasAnyTarget() const;
  void KillOrphans();

  void Advance(float delta);
  /// Shows the state at that many seconds after the delay, with the callbacks on the way there.
  void Seek(double position);
  void Show(Moment moment);
  void FinishPass(std::int64_t nextPass);
  void SeekSteps(double time);
  /// Back to the start values, ready to complete again.
  void Rewind();

  std::function<Tweens::Apply()> begin_;
  Tweens::Apply apply_;
  std::vector<Step> steps_;  ///< In order of their start.
  double duration_ = 0;      ///< Of one pass.
  double lastAppend_ = 0;
  double clock_ = 0;  ///< Since it was made.
  double position_ = 0;
  std::int64_t pass_ = 0;
  bool nested_ = false;
  bool started_ = false;
  bool underWay_ = false;  ///< Started, and not rewound since.
  bool completing_ = false;
  bool completed_ = false;
  bool killed_ = false;
};
