// Towers that turn to their targets. A barrel stays where it last pointed.
#pragma once

#include "base/handle.h"

class MapObject;

namespace BattleSystem {

/// In every frame of an attack; it does nothing for a unit that does not aim.
void Aim(const Loan<MapObject>& view);
/// A continuous attack has ended, and its ray goes out.
void StopAiming(const Loan<MapObject>& view);
/// Before the view goes back to its pool.
void ForgetAim(const Loan<MapObject>& view);

}  // namespace BattleSystem
