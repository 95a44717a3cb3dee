// The glory season's reward track, and the popup that offers the advanced tier of a glory track.
#pragma once

#include "game/activities/glory_buy_view.h"
#include "game/hud/item_cells.h"
#include "game/seasons/glory_activity_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

class GloryInfoComponent;

/// The widgets of a reward track's screen.
class GloryView : public BindableView {
 public:
  Handle<Node> outline;
  Handle<Label> titleText, desText, buyGloryButtonText, receiveRewardButtonText, generalGloryDesText,
      advancedGloryDesText, rewardDesText;
  Handle<Button> buyGloryButton, receiveRewardButton, closeButton;
  Handle<Image> receiveRewardButtonImage;
  Handle<RedDotComponent> redDotComponent;
  Handle<KDScrollView> scrollView;
  Handle<MapObjectItemComponent> generalComponent, advancedComponent1, advancedComponent2;

  BINDINGS(GloryView, outline, titleText, desText, buyGloryButton, buyGloryButtonText, receiveRewardButton,
           receiveRewardButtonImage, receiveRewardButtonText, redDotComponent, closeButton, scrollView,
           generalGloryDesText, advancedGloryDesText, rewardDesText, generalComponent, advancedComponent1,
           advancedComponent2)
};

/// One step of the season's track.
class GloryItem : public KDScrollViewItem {
 public:
  static constexpr char CanReceiveTitleImageName[] = "level_roaly_free_tab";
  static constexpr char CantReceiveTitleImageName[] = "level_roaly_lock_tab";

  const Ref<GloryItemData>& Data() const { return data; }
  void SetData(Ref<GloryItemData> step);
  /// The step's level and whether it can be claimed. The season names no rewards for its steps, so the cells stay
  /// hidden.
  void RefreshUI();
  void EventGloryItemDataStateChangeHandler(const Ref<GloryItemData>& step);
  void LockStateShow(MapObjectItemGloryComponent& cell);
  void CanReceiveStateShow(MapObjectItemGloryComponent& cell);
  void GeneralReceivedStateShow(MapObjectItemGloryComponent& cell);
  void AdvancedReceivedStateShow(MapObjectItemGloryComponent& cell);
  void RefreshAnimationUI();
  void PlayAnimationUI();

  Handle<Image> titleImage, generalRewardBox, advancedRewardBox;
  Handle<Label> titleText;
  Handle<MapObjectItemGloryComponent> generalRewardItem, advancedRewardItem1, advancedRewardItem2;
  /// The marks of a claimed step, and of one whose advanced tier was claimed too.
  Handle<Node> received, advancedReceived;

 private:
  void OnAwake() override;

  Ref<GloryItemData> data;

  BINDINGS(GloryItem, titleImage, titleText, generalRewardItem, advancedRewardItem1, advancedRewardItem2,
           generalRewardBox, advancedRewardBox, received, advancedReceived)
};

class GloryActivityGloryRewardUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void HideThisUI() { Hide(); }
  /// The next step after `unlockLevel` mod 50 whose level is a multiple of 5.
  std::optional<Ref<GloryItemData>> GetCurrentNeedShowReward(int unlockLevel) const;

  const Handle<GloryView>& View() const { return view; }

 private:
  void OnCloseButtonClick() override { HideThisUI(); }
  void OnBuyGloryButtonClick();
  void OnReceiveRewardButtonClick();
  void BuyGloryCallback();
  void EventOnRefreshScrollViewItemHandler(Node& row, int position);
  void ShowReceiveButton(bool claimable);

  Handle<GloryView> view;
  Handle<GloryInfoComponent> gloryInfoComponent;
  Color receiveButtonTextColor;
  int lastIndex = 0;
  static inline bool isOnShow = false;
};

/// Offers the advanced tier, and runs what its opener left in `callback` when confirmed.
class GloryActivityGloryBuyUICtrl : public UIWindow {
 public:
  static constexpr char TAG[] = "GloryActivityGloryBuyUICtrl";
  static inline Action callback;

  void OnCreate() override;
  void OnShow() override;
  void HideThisUI() { Hide(); }

 private:
  void OnBuyButtonClick();
  void OnCloseButtonClick() override { HideThisUI(); }

  Handle<GloryBuyView> view;
};
