// The creatures that rest in the nest.
#pragma once

namespace BiologicalRecoveryModel {

void RemoveAllMonster();

void DisableBiologicalModel();

}  // namespace BiologicalRecoveryModel
