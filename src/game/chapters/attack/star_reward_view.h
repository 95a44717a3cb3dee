// The reward for the stars won in attacks: the stars so far, the prize, or the wait for the next chance.
#pragma once

#include "engine/tween/tween.h"
#include "network.pb.h"
#include "ui/bindable_view.h"

class StarRewardView : public BindableView {
 public:
  /// Also lights the stars of the last attack, and claims the reward if it is due.
  void Show();

 private:
  void OnUpdate() override;
  void RefreshRewardContent();
  void RefreshCountdown();
  void PlayStarAnimation();
  void ServerCallback_ReceiveReward(const network::ObtainPVPStarRewardResponse& reply);
  void PlayReceiveRewardAnimation();

  Tween starAnimation_;
  bool needShowRewardAnimation_ = false;
  int goldReward_ = 0;

  Handle<Node> star;
  Handle<Label> countdownText;
  std::vector<Handle<Image>> starList, rewardIcon;
  std::vector<Handle<Label>> rewardCount;
  BINDINGS(StarRewardView, star, countdownText, starList, rewardIcon, rewardCount)
};
