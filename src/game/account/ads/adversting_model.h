// Rewarded videos: how many of each kind are left today, and the balloon and the box that offer them.
#pragma once

#include <functional>
#include <vector>

#include "data.pb.h"
#include "tables/table_data_mgr.h"

/// One kind of video, and how many of it the day allows.
struct AdverstingData {
  data::VideoAdType Type = data::VideoAdTypeNil;
  int MaxCount = 0;
  int currentCount = 0;
};

/// The box that stands on the base camp.
struct AdverstingData_Box : AdverstingData {
  /// The player has thrown the box away.
  bool deleted = false;
  /// The rewards of every stage, one stage after another.
  std::vector<Article> rewardList;
};

/// The balloon that floats over the base camp now and then.
struct AdverstingData_Balloon : AdverstingData {
  /// What the balloon on offer carries.
  std::vector<Article> rewardList;
};

namespace AdverstingModel {

/// After each version check.
void LoadSwitch(bool adSwitch);
bool AdverstingSwitch();

/// Blank while videos are switched off.
const AdverstingData& DataOf(data::VideoAdType type);
const AdverstingData_Box& Box();
const AdverstingData_Balloon& Balloon();
bool CanPlayAds(data::VideoAdType type);
bool AdsReady();
/// Claims and shows the reward of a video that is watched to its end. A refusal is a toast, and does not call back.
void PlayAds(data::VideoAdType type, std::function<void(bool completed)> callback = {});

/// Puts a box into the base camp, with the chance of its table row.
void TryGenerateAdsBox();

}  // namespace AdverstingModel
