// Explains the seven tiers of the PVP ladder and their five steps, and marks where a trophy count stands.
#pragma once

#include "engine/text/input_field.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

struct RankingRewardsTableData;

class RankDesUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(int trophies);
  /// The same without the screen's show.
  void Init(int trophies);

 private:
  static constexpr int kTiers = 7, kSteps = 5;

  void Redraw(int trophies);

  Handle<Node> plunderDesPanel, arrowPanel;
  Handle<Label> plunderTitleText, tagertRankText;
  Handle<Image> frameImage, arrowImage;
  /// By tier, from bronze to king.
  std::vector<Handle<Label>> tierDesTexts, tierMountTexts;
  std::vector<Handle<Image>> tierImages, tierBgImages;
  /// By step, I to V.
  std::vector<Handle<Label>> stepDesTexts, stepMountTexts;
  Handle<InputField> inputField;
  Handle<Button> ceShiButton;
  Color defaultColor = Color::FromBytes(255, 226, 41);
  BINDINGS(RankDesUICtrl, plunderDesPanel, arrowPanel, plunderTitleText, tagertRankText, frameImage, arrowImage,
           tierDesTexts, tierMountTexts, tierImages, tierBgImages, stepDesTexts, stepMountTexts, inputField,
           ceShiButton)
};

/// A band of places and what it wins; no screen shows it yet.
class SeasonRewardItem : public KDScrollViewItem {
 public:
  void Show(const Ref<const RankingRewardsTableData>& row);

 private:
  Handle<Image> background, rankIcon;
  Handle<Label> rankText;
  std::vector<Handle<Node>> objectBoxList;
  Ref<const RankingRewardsTableData> data;
  BINDINGS(SeasonRewardItem, background, rankIcon, rankText, objectBoxList)
};

class SeasonRewardView : public BindableView {
  Handle<Button> closeButton;
  Handle<Label> title, describe;
  Handle<KDScrollView> scrollView;
  BINDINGS(SeasonRewardView, closeButton, title, describe, scrollView)
};

class SeasonSettlementView : public BindableView {
  Handle<Label> countdown, playerName, playerTrophy, rank, describe_1, describe_2;
  BINDINGS(SeasonSettlementView, countdown, playerName, playerTrophy, rank, describe_1, describe_2)
};
