/*
 * Drives the video service through a single notice handler. A started service loads a video and a
 * closed video loads its successor, so the next one is under way before the player asks.
 * RewardEarned only sets a flag; Closed passes that flag to the callback stored by PlayAds.
 */
#include "game/account/ads/rewarded_ad_mgr.h"

#include "base/debug.h"
#include "platform/services/services.h"

namespace RewardedAdMgr {
namespace {

std::string currentVideoId;
bool played = false;
Callback callback;

void OnNotice(VideoService::Notice notice, const std::string& message) {
  switch (notice) {
    using enum VideoService::Notice;
    case Initialized:
      Debug::Log("The video service has started");
      return LoadAds();
    case Loaded:
      return Debug::Log("广告加载成功");
    case FailedToLoad:
      return Debug::Log("广告加载失败：" + message);
    case RewardEarned:
      played = true;
      return Debug::Log("广告播放完成");
    case FailedToShow:
      return Debug::Log("广告播放失败：" + message);
    case Closed:
      Debug::Log("广告关闭");
      LoadAds();
      // The slot is emptied before the call, so a callback runs at most once and may store a new
      // one through PlayAds.
      if (const Callback onClosed = std::exchange(callback, {})) onClosed(played);
  }
}

}  // namespace

void Initialize(const std::string& unitId) {
  currentVideoId = unitId;
  // Set before the start, because the Initialized notice triggers the first load.
  Services::Videos().onNotice = OnNotice;
  Services::Videos().Initialize();
}

bool AdsReady() { return Services::Videos().IsLoaded(); }

void PlayAds(Callback onClosed) {
  callback = std::move(onClosed);
  // Forgets the reward of the previous video, which would otherwise count for this one.
  played = false;
  Services::Videos().Show();
  Debug::Log("开始播放广告");
}

void LoadAds() {
  Debug::Log("开始加载广告");
  Services::Videos().Load(currentVideoId);
}

}  // namespace RewardedAdMgr
