// The glory season's lottery: a single draw and a ten-draw, a showcase of the featured reward and the odds by grade;
// and the popup of the odds, which other screens show too.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "l10n/text_id.h"
#include "tables/rows/purchases.h"
#include "ui/ui_base.h"

/// The drop chances of the grades S, A, B and C, for three seconds.
class ProbabilityComponent : public BindableView {
 public:
  void Show(const std::string& detail, int s, int a, int b, int c);
  void Hide() { GetNode().SetActive(false); }

  Handle<Node> outLine;
  Handle<CanvasGroup> canvasGroup;
  Handle<Label> detailText, GradeSText, GradeAText, GradeBText, GradeCText;

 private:
  void PlayAnimation();

  bool isPlay = false;

  BINDINGS(ProbabilityComponent, outLine, canvasGroup, detailText, GradeSText, GradeAText, GradeBText, GradeCText)
};

/// A draw panel, paid with diamonds or with tickets.
class GloryActivityLottery_LotteryItem : public BindableView {
 public:
  /// Whether tickets pay, and how many of them or of diamonds.
  Event<bool, int> Event_LotteryButtonClick;

  /// The title and the description are texts of the table, so that they follow the language.
  void Show(bool isSingle, TextId title, TextId description, const Ref<const LotteryTableData>& row);
  void ReadyPlayAnimation();
  void PlayAnimation(Action callback = {});
  void ResetButton();
  void EventDiamondChangedHandler(int change = 0);
  void EventLotteryTicketCountChangedHandler();
  void OnBuyButtonClick();
  void OnLotteryButtonClick();

  Handle<CanvasGroup> canvasGroup;
  Handle<Image> boxImage, lightImage;
  Handle<Label> titleText, desText, buyButtonText, lotteryButtonText;
  Handle<Button> buyButton, lotteryButton;
  int price = 0;
  int lotteryCount = 0;

 private:
  void OnAwake() override;

  BINDINGS(GloryActivityLottery_LotteryItem, canvasGroup, boxImage, lightImage, titleText, desText, buyButton,
           buyButtonText, lotteryButton, lotteryButtonText, price, lotteryCount)
};

/// The featured reward on its pedestal.
class GloryActivityLottery_ShowRewardItem : public BindableView {
 public:
  void ReadyPlayAnimation();
  void PlayAnimation();
  void Show(int mapObjectId);

  Handle<CanvasGroup> taiziCanvasGroup, disCanvasGroup;
  Handle<SkeletonGraphic> skeletonGraphic;
  Handle<Image> gradeImage;
  Handle<Label> disCountText, rewardLotteryDesText;

 private:
  void OnAwake() override;

  BINDINGS(GloryActivityLottery_ShowRewardItem, taiziCanvasGroup, disCanvasGroup, skeletonGraphic, gradeImage,
           disCountText, rewardLotteryDesText)
};

class GloryActivityLotteryView : public BindableView {
 public:
  Handle<CanvasGroup> canvasGroup;
  Handle<Label> titleText, lotteryTicketText;
  Handle<Button> exitButton, helpButton;
  Handle<ProbabilityComponent> probabilityComponent;
  Handle<GloryActivityLottery_ShowRewardItem> showRewardItem;
  Handle<GloryActivityLottery_LotteryItem> oneLotteryComponent, tenLotteryComponent;

  BINDINGS(GloryActivityLotteryView, canvasGroup, titleText, lotteryTicketText, exitButton, helpButton,
           probabilityComponent, showRewardItem, oneLotteryComponent, tenLotteryComponent)
};

class GloryActivityLotteryUICtrl : public UIBase {
 public:
  static constexpr char TAG[] = "GloryActivityLotteryUICtrl ";

  void OnCreate() override;
  void OnShow() override;
  void HideThisUI() { Hide(); }

  const Handle<GloryActivityLotteryView>& View() const { return view; }
  const Ref<const LotteryTableData>& TableData() const { return tableData; }

 private:
  void PlayAnimation(Action callback);
  void EventLotteryTicketCountChangedHandler();
  void EventOneLotteryButtonClickHanlder(bool withTickets, int amount);
  void EventTenLotteryButtonClickHanlder(bool withTickets, int amount);
  void OnHelpButtonClick();
  void OnExitButtonClick() { HideThisUI(); }

  Handle<GloryActivityLotteryView> view;
  Ref<const LotteryTableData> tableData;
  int ItemSProbability = 5;
  int ItemAProbability = 10;
  int ItemBProbability = 25;
  int ItemCProbability = 35;
  std::vector<int> bottomPrizeList;
};
