// What another attack needs of the end of the last one.
#pragma once

#include "server/core/user.h"

namespace FightReports {

/// Whether the user's open attack must be settled before another begins: it is judged, or it has begun to deploy.
bool Unsettled(const User& attacker);
/// Judges the open attack that has begun to deploy to its end, as a give-up does (`ActiveFinish`), and settles it;
/// it answers nobody's request, but one for its end that comes meanwhile.
void SettleOpenFight(User& attacker);
/// Whether the user may begin a raid or a revenge: a free match is left, or the action points that its settlement
/// takes.
bool HasMeansToAttack(const User& attacker);
/// The action points that his open raid or revenge takes when it is settled, once it has begun to deploy and no free
/// match is left: another spend may not take them. The client spends none meanwhile, for it is in the battle, or
/// before the question of the attack that was cut off, which settles it.
int ActionPointsOwed(const User& attacker);
/// Spends that many of the user's action points, and refuses with `StatusLightningError` a spend of those that his
/// open attack owes.
void SpendActionPoints(const User& user, int price);

}  // namespace FightReports
