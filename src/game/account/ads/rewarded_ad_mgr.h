// Keeps one rewarded video loaded, and plays it.
#pragma once

#include <functional>
#include <string>

namespace RewardedAdMgr {

using Callback = std::function<void(bool rewardEarned)>;

void Initialize(const std::string& unitId);
bool AdsReady();
/// Calls back when the video closes, but not when it fails to show.
void PlayAds(Callback onClosed);
void LoadAds();

}  // namespace RewardedAdMgr
