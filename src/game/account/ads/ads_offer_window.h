// What the balloon's and the box's screens have in common: a row of rewards and the button that plays the video.
#pragma once

#include "data.pb.h"
#include "tables/article.h"
#include "ui/ui_base.h"

class AdsOfferWindow : public UIWindow {
 public:
  void OnCreate() override;

 protected:
  /// Gives the number of rewards shown.
  int ShowRewards(const std::vector<Article>& rewards);

  Handle<Button> watchButton;
  /// Each holds an `ObjectBox`.
  std::vector<Handle<Node>> rewardCells;

 private:
  virtual data::VideoAdType Kind() const = 0;
};
