// The energy that chapters cost, and its recovery.
#pragma once

namespace ActionPointModel {

int ActionPoint();
void SetActionPoint(int points);

}  // namespace ActionPointModel
