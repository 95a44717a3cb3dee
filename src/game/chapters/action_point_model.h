// The energy that chapters cost, and its recovery.
#pragma once

#include "base/event.h"

namespace ActionPointModel {

int ActionPoint();
void SetActionPoint(int points);
int ActionPointCeiling();
inline Event<> Event_ActionPointChanged;

}  // namespace ActionPointModel
