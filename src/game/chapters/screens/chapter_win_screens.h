// What a won chapter shows ahead of its rewards: the stars, and the prize of a first pass.
#pragma once

#include "game/chapters/level_stars.h"
#include "tables/article.h"
#include "ui/ui_base.h"

class ChapterSettlementUICtrl : public UIWindow {
 public:
  /// Stays for a few seconds, and then calls back.
  void OnShow(Action callback);

 private:
  Handle<LevelStars> stars;
  BINDINGS(ChapterSettlementUICtrl, stars)
};

class ChapterChallengeRewardView_RewardItem : public BindableView {
 public:
  void Refresh(const Article& reward);

 private:
  Handle<Image> iconImage, gradeImage;
  Handle<Label> levelText, countText;
  BINDINGS(ChapterChallengeRewardView_RewardItem, iconImage, gradeImage, levelText, countText)
};

class ChapterFirstPassUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<Button> sureButton;
  std::vector<Handle<ChapterChallengeRewardView_RewardItem>> rewardItems;
  BINDINGS(ChapterFirstPassUICtrl, sureButton, rewardItems)
};
