// Rewarded videos, and where they are offered.
#pragma once

namespace AdverstingModel {
/// After each version check.
void LoadSwitch(bool adSwitch);

}  // namespace AdverstingModel
