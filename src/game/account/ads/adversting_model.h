// Rewarded videos: how many of each kind are left today, and the balloon and the box that offer them.
#pragma once

#include <functional>
#include <vector>

#include "data.pb.h"
#include "tables/table_data_mgr.h"

/// One kind of video.
struct AdverstingData {
  int maxCount = 0;
  int currentCount = 0;
  /// The box's rewards stage by stage, or what the balloon carries now.
  std::vector<Article> rewardList;
  /// The player has thrown the box away.
  bool deleted = false;
};

namespace AdverstingModel {

/// After each version check.
void LoadSwitch(bool adSwitch);
bool AdverstingSwitch();

/// Blank while videos are switched off.
const AdverstingData& DataOf(data::VideoAdType type);
bool CanPlayAds(data::VideoAdType type);
bool AdsReady();
/// Claims and shows the reward of a video that is watched to its end. A refusal is a toast, and does not call back.
void PlayAds(data::VideoAdType type, std::function<void(bool completed)> callback = {});

/// Puts a box into the base camp, with the chance of its table row.
void TryGenerateAdsBox();

}  // namespace AdverstingModel
