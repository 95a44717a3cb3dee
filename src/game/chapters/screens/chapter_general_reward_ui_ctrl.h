// Lets the winner of a chapter choose what to take home: free rewards, and others for diamonds.
#pragma once

#include "game/chapters/chapter_requests.h"
#include "game/hud/supply_bars.h"
#include "ui/ui_base.h"

/// A reward given free, or one for diamonds.
enum class ChapterRewardItemType { Free, DiamondBuy };

/// A reward that a tap ticks and unticks.
class ChapterRewardItemComponent : public BindableView {
 public:
  Event<> Event_ItemBeSelect;

  /// A free reward starts ticked, and one for sale does not.
  void Refresh(Article reward, bool isTask);
  bool IsTaken() const { return GetNode().ActiveSelf() && beSelect_; }
  const Article& Reward() const { return article_; }
  int Price() const { return price_; }

 private:
  void OnAwake() override;
  void Select(bool selected);

  Article article_;
  int price_ = 0;
  bool beSelect_ = false;

  ChapterRewardItemType type = ChapterRewardItemType::Free;
  Handle<Button> itemButton;
  Handle<Image> gradeImage, iconImage;
  Handle<Label> nameText, levelText, countText, diamondText;
  Handle<Node> taskFlagSceneObject, selectSceneObject;
  BINDINGS(ChapterRewardItemComponent, type, itemButton, gradeImage, iconImage, nameText, levelText, countText,
           diamondText, taskFlagSceneObject, selectSceneObject)
};

/// The widgets of the screen of a won chapter's rewards.
class ChapterGeneralRewardView : public BindableView {
 public:
  Handle<DiamondBarComponent> diamondBar;
  /// The slots below each of the two, which the screen gathers when it is made.
  Handle<Node> freeRewardGroundTran, diamondBuyRewardGroundTran;
  std::vector<Handle<ChapterRewardItemComponent>> freeRewardItems, diamondBuyRewardItems;
  Handle<Button> sureButton, buyButton, haveDisButton;
  Handle<Label> diamondCostText, nonDisPriceText, originalPriceText, disCountText, discountHint, sureButtonText;
  BINDINGS(ChapterGeneralRewardView, diamondBar, freeRewardGroundTran, diamondBuyRewardGroundTran, sureButton,
           buyButton, haveDisButton, diamondCostText, nonDisPriceText, originalPriceText, disCountText, discountHint,
           sureButtonText)
};

class ChapterGeneralRewardUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void RefreshPrice();
  void OnSureButtonClick();

  int needDiamond_ = 0;
  /// The tasks whose rewards the free list was given when it was shown, which the confirmation reports as done.
  std::vector<int> finishTaskList_;
  /// The screen stays until the map is left, and a second tap would take everything twice.
  bool confirmed_ = false;

  Handle<ChapterGeneralRewardView> view;
  BINDINGS(ChapterGeneralRewardUICtrl, view)
};
