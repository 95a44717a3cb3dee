// The attack armies.

#include "server/feature.h"

namespace {

void StoreArmies(User& user, const network::UpdateBattleArrayEvent& event) {
  *user.Defence().mutable_battlearray() = event.data();
}

}  // namespace

SERVER_FEATURE(Armies) { OnCommand(cmd::UpdateBattleArray, StoreArmies); }
