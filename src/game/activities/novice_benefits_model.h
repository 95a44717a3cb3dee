// The gifts for new players.
#pragma once

namespace NoviceBenefitsModel {

void CheckNoviceBenfit();

}  // namespace NoviceBenefitsModel
