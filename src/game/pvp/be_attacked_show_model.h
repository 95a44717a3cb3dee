// Tells the player of the attacks since the last visit.
#pragma once

#include <string>
#include <vector>

/// One defence, and the attacker.
struct BeAttackedShowData {
  std::string onlyId;
  bool isSuperMonthCard = false;
  std::string avatarURL;
  int level = 0;
  std::string nickName;
  std::string battleTime;  ///< How long ago.
  int trophyChange = 0;
  bool held = false;  ///< As the record says, even when no trophy moved.
};

namespace BeAttackedShowModel {

/// Shows the summary if there is a defence that the player has not seen.
void CheckNoviceBenfit();

}  // namespace BeAttackedShowModel
