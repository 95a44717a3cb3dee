// What another attack needs of the end of the last one.
#pragma once

#include "server/core/user.h"

namespace FightReports {

/// Whether the user's open attack must be settled before another begins: it is judged, or it has begun to deploy.
bool Unsettled(const User& attacker);
/// Judges the open attack that has begun to deploy to its end, as a give-up does (`ActiveFinish`), and settles it;
/// it answers nobody's request, but one for its end that comes meanwhile.
void SettleOpenFight(User& attacker);

}  // namespace FightReports
