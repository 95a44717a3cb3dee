// The gifts for new players.
#pragma once

#include "base/handle.h"

namespace NoviceBenefitsModel {

void CheckNoviceBenfit();

void RequestActivityData(Action onLoaded);

}  // namespace NoviceBenefitsModel
