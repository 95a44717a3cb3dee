// The lottery screen: the draws, the chest, the lucky bar with its gifts, the pool of monsters and the odds.
#pragma once

#include "base/event.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "game/hud/object_box.h"
#include "game/hud/object_tip.h"
#include "game/hud/supply_bars.h"
#include "game/shop/lottery_model.h"
#include "game/shop/lottery_reward_show_ui.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

// These classes divide one screen between a controller and the panels it holds by handle, each
// panel binding its own widgets. The panels keep no handles to one another, and the public events,
// which carry no arguments, are how a press can be reported outside its panel. The draw panel has
// the run-time state: the shared lottery data, the bar's remembered progress and a tip on loan.
// The pool panel keeps read-only table rows, and the odds panel holds only widgets.
class LotteryMainUI : public BindableView {
 public:
  Event<> Event_OnShowRewardButtonClick;

  void Init(Ref<LotteryData> lottery);
  /// The bar's progress remembered when a draw starts; -1 when no animation of the bar waits.
  float oldSchedule = -1;
  Handle<Node> lotteryUIImage;
  Handle<SkeletonGraphic> lotterySkeleton;
  Handle<LotteryRewardShowUI> lotteryRewardShowUI;

 private:
  // Fixed at compile time, so resizing the bar in the layout does not change it.
  static constexpr float kBarLength = 376.8f;

  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void WriteTickets();
  void SetGiftButton();
  void WriteLuckyText();
  void RememberBar();
  void ClaimGift(int index);
  void DrawOnce();
  void DrawMany();
  // The reward is only borrowed for the call, so an animation callback that runs later needs its
  // own copy.
  void OnLotterySuccess(Ref<LotteryData> lottery, network::LotteryPlayType type, const data::RewardData& reward);
  void OpenShow(const data::RewardData& reward);
  void AnimateBar();
  void RevealGift();

  Handle<Button> backButton, showRewardButton, sixButton, oneButton, freeButton, giftDesButton;
  Handle<Label> sixCostText, oneCostText, freeButtonText, freeCostText, lotteryTicketText, skipVideoText,
      luckyValueText, freeTimeText, prizeDesText;
  Handle<DiamondBarComponent> diamondBarComponent;
  Handle<Toggle> skipToggle;
  Handle<Image> progressImage, progressSliderImage;
  std::vector<Handle<Button>> giftButton;
  Handle<SkeletonGraphic> treasureChest;
  Ref<LotteryData> lotteryData;
  Vec2 progressSliderValue{0};
  Loan<ObjectTip> objectTip;
  // Names every widget handle, public ones included, and leaves out run-time state such as
  // oldSchedule, lotteryData and objectTip. A new widget handle needs its entry here too.
  BINDINGS(LotteryMainUI, backButton, showRewardButton, sixButton, oneButton, freeButton, giftDesButton, sixCostText,
           oneCostText, freeButtonText, freeCostText, lotteryTicketText, skipVideoText, luckyValueText, freeTimeText,
           prizeDesText, diamondBarComponent, skipToggle, progressImage, progressSliderImage, giftButton, treasureChest,
           lotterySkeleton, lotteryUIImage, lotteryRewardShowUI)
};

class LotteryStoreItem : public KDScrollViewItem {
 public:
  Handle<ObjectBox> objectBox;
  BINDINGS(LotteryStoreItem, objectBox)
};

// Init takes no list, so the caller cannot choose which rows are shown.
class HeroesPoolUI : public BindableView {
 public:
  Event<> Event_OnHeroesCloseButtonClick;
  Event<> Event_HelpButtonClick;
  void Init();

 private:
  void OnAwake() override;

  Handle<Label> heroesPoolText, desText;
  Handle<Button> heroesCloseButton, helpButton;
  Handle<KDScrollView> heroesPoolScrollView;
  std::vector<Ref<const LotteryTableData>> lotteryList;
  BINDINGS(HeroesPoolUI, heroesPoolText, desText, heroesCloseButton, helpButton, heroesPoolScrollView)
};

// Unlike the pool panel it has no Init and stores no data, so OnAwake is the only hook it declares
// for filling its labels.
class LotteryProbabilityDisplayUI : public BindableView {
 public:
  Event<> Event_OnProbabilityCloseButtonClick;

 private:
  void OnAwake() override;

  Handle<Button> probabilityCloseButton;
  Handle<Label> titleText, desText, levelShowText, qualityText, sDesText, aDesText, bDesText, cDesText;
  BINDINGS(LotteryProbabilityDisplayUI, probabilityCloseButton, titleText, desText, levelShowText, qualityText,
           sDesText, aDesText, bDesText, cDesText)
};

/// Sits on the screen and does nothing.
class LotteryStoreUIView : public BindableView {};

// Overrides the window's create, show and hide steps, while the panels below it are plain views
// with their own OnAwake.
class LotteryStoreUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void ShowParticles(bool shown);

  Handle<Node> panel;
  Handle<LotteryMainUI> lotteryMainUI;
  Handle<HeroesPoolUI> heroesPoolUI;
  Handle<LotteryProbabilityDisplayUI> lotteryProbabilityDisplayUI;
  std::vector<Handle<ParticleSystem>> particleList;
  BINDINGS(LotteryStoreUICtrl, panel, lotteryMainUI, heroesPoolUI, lotteryProbabilityDisplayUI, particleList)
};
