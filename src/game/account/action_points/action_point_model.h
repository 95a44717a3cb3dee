// The points that chapters cost. Below the ceiling the server grants one for each period, which a timer asks for.
#pragma once

#include "base/event.h"

namespace ActionPointModel {

/// After every `SetActionPoint`.
inline Event<> Event_ActionPointChanged;

/// May exceed the ceiling.
int ActionPoint();
/// A period that is running goes on.
void SetActionPoint(int points);

int ActionPointCeiling();
/// Seconds for one point.
int ActionPointRecoverNeedTimeConfig();
/// Negative above the ceiling.
int LackActionPointCount();
bool IsFull();
/// Seconds; 0 when full.
int GetActionPointToFullNeedTime();
/// 0 when there is none. It is still held while the server's answer is awaited.
int ActionPointRecoverTimer();

int InGeneralChapterNeedActionPointCount();
int InPveChapterNeedActionPointCount(int chapterId);

void OpenActionPointRecoverTimer(int seconds);
void RequestRecoverActionPoint();
/// Only tells the server: the caller changes the points and the diamonds.
void ReqeustBuyActionPoint(int buyCount, int cost);

}  // namespace ActionPointModel
