// The attack armies. A battle fields of each only the monsters that the attacker owns when he is matched
// (`Raids::OwnedArmies`), so an army may keep a monster that he has merged away, as the client keeps it.

#include "server/core/paces.h"
#include "server/feature.h"

namespace {

constexpr int kArmies = 3;

/// As many monsters in each army as the player's level lets one hold, as the army editor fills them, saved at a tap
/// that leaves it or starts a match.
void StoreArmies(User& user, const network::UpdateBattleArrayEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::UpdateBattleArray), network::StatusRequestError);
  const auto level = TableDataMgr::TryGetSingleRoleLevelTableData(user.Level());
  const int capacity = level ? level->battleField : 0;
  Require(event.data().list_size() <= kArmies, network::StatusMonsterError);
  for (const data::BattleArrayInfo& army : event.data().list()) {
    Require(army.monsterlist_size() <= capacity, network::StatusMonsterError);
  }
  *user.Defence().mutable_battlearray() = event.data();
}

}  // namespace

SERVER_FEATURE(Armies) { OnCommand(cmd::UpdateBattleArray, StoreArmies); }
