/*
 * Plays a skill's figures through start, duration and end, skipping phases without figures.
 * StartSkill measures the phases and begins the first; CustomUpdate adds up the display's time and
 * calls NextPhase when a phase has run out. When no phase is left, progress becomes Complete; the
 * view is not recycled here. The logicSkill must be set before StartSkill.
 */
#include "game/battle/presentation/skill_base.h"

#include "battle/logic_skill.h"
#include "engine/scene/time.h"
#include "game/battle/presentation/fighting_system.h"
#include "tables/rows/combat.h"

REGISTER_COMPONENT(SkillBase)
REGISTER_COMPONENT(Skill_5506)

namespace {

constexpr char AnimationName_SkillStart[] = "skill_start";
constexpr char AnimationName_SkillDuration[] = "skill_duration";
constexpr char AnimationName_SkillEnd[] = "skill_end";

/// Hides the figures, and gives the longest time that one of them takes for the animation.
double Prepare(const std::vector<Handle<SkeletonAnimation>>& figures, std::string_view animation, int order) {
  float longest = 0;
  for (const auto& figure : figures) {
    // Figures stay hidden until TryBegin starts their phase.
    figure->SetActive(false);
    figure->SetSortingOrder(order);
    longest = std::max(longest, figure->Length(animation));
  }
  return longest;
}

}  // namespace

void SkillBase::StartSkill(int order) {
  haveStart = !startSkeleton.empty();
  haveDuration = !durationSkeleton.empty();
  haveEnd = !endSkeleton.empty();
  startTime_ = Prepare(startSkeleton, AnimationName_SkillStart, order);
  Prepare(durationSkeleton, AnimationName_SkillDuration, order);
  endTime_ = Prepare(endSkeleton, AnimationName_SkillEnd, order);
  const SkillTableData& row = *logicSkill->tableData;
  // The middle phase gets what the others leave of the row's total. With 1 + 3 + 0.5 seconds in
  // the row, a start of 0.6 and an end of 0.9, it lasts 3. A remainder of zero or less ends it at
  // the next update.
  durationTime_ = row.skillDelayTime + row.skillDuration + row.disappearTime - startTime_ - endTime_;

  GetNode().SetPosition(Vec3(logicSkill->viewPositon, 0));
  FightingSystem::PlaySkillDelaySound(*this);
  // A reused view must be back at None, since TryBegin only moves forward.
  progress = Progress::None;
  NextPhase();
}

void SkillBase::CustomUpdate() {
  skillTime_ += Time::Delta();
  if (progress == Progress::Start && skillTime_ >= startTime_) {
    NextPhase();
    // The releasing sound marks the end of the start phase, whichever phase follows.
    FightingSystem::PlaySkillReleasingSound(*this);
  } else if ((progress == Progress::Duration && skillTime_ >= durationTime_) ||
             (progress == Progress::End && skillTime_ >= endTime_)) {
    NextPhase();
  }
}

void SkillBase::NextPhase() {
  // The first phase that begins stops the chain, so the order counts: from Start, without duration
  // figures, it goes on to End.
  const bool begun = TryBegin(Progress::Start, haveStart, startSkeleton, AnimationName_SkillStart) ||
                     TryBegin(Progress::Duration, haveDuration, durationSkeleton, AnimationName_SkillDuration) ||
                     TryBegin(Progress::End, haveEnd, endSkeleton, AnimationName_SkillEnd);
  if (!begun) SkillComplete();
}

bool SkillBase::TryBegin(Progress phase, bool havePhase, const Figures& figures, std::string_view animation) {
  if (progress >= phase || !havePhase) return false;
  progress = phase;
  skillTime_ = 0;
  for (const auto& figure : figures) {
    figure->SetActive(true);
    figure->ClearTracks();
    figure->SetSpeed(1);
    // Only the middle phase loops, since its length comes from the row and not from the animation.
    figure->Play(animation, /*loop=*/phase == Progress::Duration);
  }
  return true;
}

void SkillBase::Clear() {
  progress = Progress::None;
  logicSkill = nullptr;
}

void Skill_5506::StartSkill(int order) {
  SkillBase::StartSkill(order);
  // The base call has just placed this node. The template needs at least two end figures, or at()
  // throws.
  for (const int i : {0, 1}) endSkeleton.at(i)->GetNode().SetPosition(GetNode().Position());
}
