// The gift for binding the account to an outside platform: whether it may be offered, whether the account is bound,
// whether it was received, and its rewards.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"
#include "game/shop/gift_ui_model.h"
#include "tables/article.h"

struct ActivityRewardTableData;

namespace BindingPackageModel {

/// The settings model raises it when a platform becomes bound.
inline Event<data::PlatformType> Event_BoundHashChange;
/// The binding or the reward changed.
inline Event<> Event_bindDataChange;

inline bool canShow = false;
inline bool hasReceived = false;
inline bool hasBound = false;

Ref<const ActivityRewardTableData> TableData();
const std::vector<Article>& RewardList();

void Initialization();
void GetBindMessage();
/// Asks for the reward when the entry is the binding entry (-1); any other id does nothing.
void GetReceivedActivityReward(int onlyId);
void EventOnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries);

}  // namespace BindingPackageModel
