// What the gift centre offers.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

enum class GiftType { Glory = 30 };

/// One entry of its list.
struct GiftActivityData {
  int onlyId = 0;
  GiftType type{};
  std::string activityName;
  std::int64_t overTimeStamp = 0;  ///< 0 without an end.
};

namespace GiftUIModel {

inline Event<int> Event_RefreshPackRedDot;
/// Each source appends its entries of that kind.
inline Event<GiftType, std::vector<Ref<GiftActivityData>>&> Event_OnGetActivityData;

}  // namespace GiftUIModel
