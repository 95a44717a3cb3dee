// The player's rank badge, which changes before their eyes when the trophies have crossed into another segment.
#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

/// The change from one badge to the next, with the rays that light it.
class SegmentPromotionAnimation : public BindableView {
 public:
  Handle<Image> lastSegment, currentSegment;
  Handle<Node> rays;
  BINDINGS(SegmentPromotionAnimation, lastSegment, currentSegment, rays)
};

class RankBadge : public BindableView {
 public:
  /// From 1 to 7.
  static int SegmentOf(int trophies);

  /// Compares with the trophies of the previous call.
  void Show(int trophies);

 private:
  /// Plays the change from the badge shown to that of the trophies, if they lie in another segment.
  void RefreshSegmentIcon(int currentTrophy, int lastTrophy);
  void ShowAtRest(int trophies);
  /// One badge shrinks away and the next takes its place. Gives the seconds that this takes.
  float PlayChange(int from, int to);

  std::optional<int> lastTrophy_;
  /// Before the change starts, and until it has played.
  int timerWaitOpen = 0;
  int timerAnimationPlay = 0;
  Tween change_;

  Handle<Image> rankingIcon;
  Handle<SegmentPromotionAnimation> changeSegmentAnimation;
  BINDINGS(RankBadge, rankingIcon, changeSegmentAnimation)
};
