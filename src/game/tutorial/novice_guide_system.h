// The engine of the tutorial: its sections and their steps.
#pragma once

#include "base/event.h"
#include "base/ref.h"

enum class NoviceGuideState { Locked, Unlocked, Completed };

struct NoviceGuideSectionData {
  int section = 0;
  NoviceGuideState state = NoviceGuideState::Completed;
  int currentIndex = 0;  ///< The id of the current step.
};

/// The sections that other features ask about.
namespace GuideSection {
inline constexpr int kDefensive = 1;
inline constexpr int kSyntheticWorldTreeSeed = 9;
inline constexpr int kRepairTower = 13;
inline constexpr int kChapteGuide_1001 = 15;
inline constexpr int kTipChapter = 5;
inline constexpr int kBlindBoxUnlock = 10;
inline constexpr int kNoRepairTower = 12;

}  // namespace GuideSection

namespace NoviceGuideSystem {

/// Empty for a section that does not exist.
Ref<NoviceGuideSectionData> GetSection(int section);

/// A section that does not exist counts as completed.
inline NoviceGuideState StateOf(int section) {
  const Ref<NoviceGuideSectionData> data = GetSection(section);
  return data ? data->state : NoviceGuideState::Completed;
}
inline bool IsCompleted(int section) { return StateOf(section) == NoviceGuideState::Completed; }
inline bool IsRunning(int section) { return StateOf(section) == NoviceGuideState::Unlocked; }
/// Both with the section and the step.
inline Event<int, int> Event_OnGuideUnlocked;
inline Event<int, int> Event_OnGuideFinished;
void Forward(int section);
void FinishTheSection(int section);
void UnlockTheSection(int section);
void UnlockTheGuide(int guide);
void FinishTheGuide(int guide);
void HideTheGuide(int guide);

}  // namespace NoviceGuideSystem
