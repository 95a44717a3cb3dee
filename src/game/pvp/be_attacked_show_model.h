// Tells the player of the attacks since the last visit.
#pragma once

namespace BeAttackedShowModel {

void CheckNoviceBenfit();

}  // namespace BeAttackedShowModel
