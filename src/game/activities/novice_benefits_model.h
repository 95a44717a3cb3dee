// The seven-day sign-in for new players. Each day has a gift, and puts diamonds into a bank.
#pragma once

#include "base/handle.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "tables/article.h"

struct NoviceBenefitsItemData {
  bool CanReceive() const;

  int day = 0;  ///< From 1.
  Article item;
  bool isReceived = false;
  int thatDayDiamondCount = 0;
};

namespace NoviceBenefitsModel {

inline constexpr int NoviceBenefitsShowLevel = 8;
inline constexpr int NoviceBenefitsMaxDay = 7;

/// When the base camp is ready: asks for the record, and opens the screen if today's gift waits.
void CheckNoviceBenfit();
void RequestActivityData(Action onLoaded);
bool IsCanShow();
/// Claims every day up to today.
void ReceiveReward();

/// Today's number; above the last day once the week is over.
int ThatDay();
/// In the bank, and what today adds to it.
int DiamondTotalCount();
int ThatDayDiamondCount();
/// By day.
const OrderedMap<int, Ref<NoviceBenefitsItemData>>& NoviceBenefitsDict();

}  // namespace NoviceBenefitsModel
