// The sign-in screen. It closes only by its claim, which the bank's animation sends; a screen hidden before that, as a
// change of map hides it while the diamonds fly, sends the claim that was tapped as it goes.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "game/activities/novice_benefits_model.h"
#include "ui/ui_base.h"

/// The tile of one day.
class NoviceBenefitsItem : public BindableView {
 public:
  /// Hides the tile when there is no such day.
  void SetData(const Ref<NoviceBenefitsItemData>& data);
  Vec3 IconPosition() const { return iconImage->GetNode().Position(); }

 private:
  Handle<Image> titleBGImage, iconImage;
  Handle<Label> titleText, rewardCountText, rewardDesText;
  Handle<SkeletonGraphic> skeletonGraphic;
  Handle<Node> receivedMask;
  BINDINGS(NoviceBenefitsItem, titleBGImage, iconImage, titleText, rewardCountText, rewardDesText, skeletonGraphic,
           receivedMask)
};

/// The widgets of the sign-in screen.
class NoviceBenefitsView : public BindableView {
 public:
  Handle<Button> receiveButton;
  Handle<Label> dailyDiamondCountText, diamondCountText, timeText;
  /// The bank, which the day's diamonds fly to.
  Handle<SkeletonGraphic> skeletonGraphic;
  /// The tiles in the order of their days.
  std::vector<Handle<NoviceBenefitsItem>> rewardList;
  BINDINGS(NoviceBenefitsView, receiveButton, dailyDiamondCountText, diamondCountText, timeText, skeletonGraphic,
           rewardList)
};

class NoviceBenefitsUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void OnUpdate() override;
  void RefreshTiles();
  void Claim();
  void FillBank();
  void OnBankEvent(const SkeletonEvent& event);
  /// The claim that was tapped, once.
  void SendClaim();

  bool bankFilled_ = false;
  bool claimTapped_ = false;
  /// From the claim that the bank sent until the screen has hidden.
  bool claimSent_ = false;

  Handle<NoviceBenefitsView> view;
  BINDINGS(NoviceBenefitsUICtrl, view)
};
