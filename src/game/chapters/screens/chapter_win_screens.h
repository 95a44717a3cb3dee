// What a won chapter shows ahead of its rewards: the stars, and the prize of a first pass.
#pragma once

#include "game/chapters/level_stars.h"
#include "tables/article.h"
#include "ui/ui_base.h"

/// The widgets of the screen of a won chapter.
class ChapterSettlementView : public BindableView {
 public:
  Handle<Node> win;
  Handle<Label> winTitleText;
  /// The places of the stars, and the star on each.
  Handle<LevelStars> starSceneObjects;
  Handle<Image> star1Show, star2Show, star3Show;
  BINDINGS(ChapterSettlementView, win, winTitleText, starSceneObjects, star1Show, star2Show, star3Show)
};

class ChapterSettlementUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// Stays for a few seconds, and then calls back.
  void OnShow(Action callback);

 private:
  void RefreshUI();

  Handle<ChapterSettlementView> view;
  BINDINGS(ChapterSettlementUICtrl, view)
};

class ChapterChallengeRewardView_RewardItem : public BindableView {
 public:
  void Refresh(const Article& reward);

 private:
  Handle<Image> iconImage, gradeImage;
  Handle<Label> levelText, countText;
  BINDINGS(ChapterChallengeRewardView_RewardItem, iconImage, gradeImage, levelText, countText)
};

/// The widgets of the screen of a chapter's first pass.
class ChapterFirstPassView : public BindableView {
 public:
  Handle<Label> contentText, sureButtonText;
  Handle<Button> sureButton;
  Handle<ChapterChallengeRewardView_RewardItem> rewardItem, rewardItem2, rewardItem3;
  BINDINGS(ChapterFirstPassView, contentText, sureButtonText, sureButton, rewardItem, rewardItem2, rewardItem3)
};

class ChapterFirstPassUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void SetTexts();

  Handle<ChapterFirstPassView> view;
  BINDINGS(ChapterFirstPassUICtrl, view)
};
