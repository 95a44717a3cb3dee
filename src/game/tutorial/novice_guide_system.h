// The engine of the tutorial: its sections and their steps.
#pragma once

#include "base/ref.h"

enum class NoviceGuideState { Locked, Unlocked, Completed };

struct NoviceGuideSectionData {
  int section = 0;
  NoviceGuideState state = NoviceGuideState::Completed;
  int currentIndex = 0;  ///< The id of the current step.
};

namespace NoviceGuideSystem {

/// Empty for a section that does not exist.
Ref<NoviceGuideSectionData> GetSection(int section);

}  // namespace NoviceGuideSystem
