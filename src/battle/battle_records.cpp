/*
 * Tells whether a step changed anything, and empties the frame for reuse; the end of the battle
 * alone makes a frame count as changed.
 */
#include "battle/battle_records.h"

bool BattleFrameData::Empty() const {
  return !isEnd && addAttackerUnits.empty() && addDefenderUnits.empty() && statusChangedUnits.empty() &&
         addBullets.empty() && addSkills.empty();
}

void BattleFrameData::Clear() {
  addAttackerUnits.clear();
  addDefenderUnits.clear();
  statusChangedUnits.clear();
  addBullets.clear();
  addSkills.clear();
  isEnd = false;
}
