// The attack screen's page for attacks on other players: rank, star reward, armies and the match.
#pragma once

#include "game/chapters/attack/rank_badge.h"
#include "game/chapters/attack/star_reward_view.h"
#include "net/server_callback.h"
#include "ui/kd_slider.h"

class AttackUI_PvpContent : public BindableView {
 public:
  void Show();
  /// With `force`, at once.
  void PlayHideRewardContentAnimation(bool force);

  Handle<Button> editorButton, matchButton;

 private:
  void OnAwake() override;
  /// A press is reported, and closes the details of the star reward.
  void Pressed(int analyticsEvent);
  void OnEditorButtonClick();
  void OnRewardDetailButtonClick();
  void OnRankingDetailButtonClick();
  void RefreshUI();
  void ShowTrophies();
  void ActionPointChangedHandler();
  void LineupChangedHandeler();
  void PlayShowRewardContentAnimation();
  void OnMatchButtonClick();
  void Request_Match(int lightCount, int diamondCount);
  /// Ends the wait, and starts the match that was found with what it cost.
  ServerCallback Callback_Match(int lightCount, int diamondCount);

  bool matching_ = false;
  Tween showAnimation_, hideAnimation_;

  Handle<KDSlider> lightSlider;
  Handle<RankBadge> rankBadge;
  Handle<StarRewardView> starReward;
  Handle<Button> rankingDetailButton, rewardDetailButton;
  Handle<Label> lightCount, trophyCount, matchText, matchConsume, freeMatch, editorText;
  Handle<Node> redPoint, matchPrice, rewardDescribeContent;
  BINDINGS(AttackUI_PvpContent, editorButton, matchButton, lightSlider, rankBadge, starReward, rankingDetailButton,
           rewardDetailButton, lightCount, trophyCount, matchText, matchConsume, freeMatch, editorText, redPoint,
           matchPrice, rewardDescribeContent)
};
