// What the gift centre offers.
#pragma once

#include "base/event.h"

namespace GiftUIModel {

inline Event<int> Event_RefreshPackRedDot;

}  // namespace GiftUIModel
