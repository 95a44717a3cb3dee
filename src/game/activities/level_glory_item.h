// A row of the level pass, and its reward cells.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "game/activities/level_glory_model.h"
#include "ui/kd_scroll_view_item.h"

class LevelGloryItemComponent : public BindableView {
 public:
  /// Only for a tap that claims.
  Event<> Event_ItemButtonBeClick;

  /// Hides the cell when there is no reward for it.
  void Show(const std::optional<Article>& article, const Ref<LevelGloryItemData>& data);

 private:
  void OnAwake() override;
  void OnClick();
  void Claim();

  Ref<LevelGloryItemData> data_;

  /// Whether it belongs to the paid track.
  bool advanced = false;
  Handle<Button> itemButton;
  Handle<Image> iconImage, bgImage;
  Handle<Label> countText;
  Handle<Node> lightAnimation, recievedSceneObject;
  /// The glow behind a cell that has something due, and the sparkle on its corner.
  Handle<Node> canRecievedEffectSceneObject, canRecievedEffectSceneObject1;
  Handle<SkeletonGraphic> receiveAnimation;
  BINDINGS(LevelGloryItemComponent, advanced, itemButton, iconImage, bgImage, countText, lightAnimation,
           recievedSceneObject, canRecievedEffectSceneObject, canRecievedEffectSceneObject1, receiveAnimation)
};

class LevelGloryItem : public KDScrollViewItem {
 public:
  Event<> Event_LevelGloryItemBeClick;

  void SetData(const Ref<LevelGloryItemData>& data);

 private:
  void OnAwake() override;

  Ref<LevelGloryItemData> data_;

  Handle<LevelGloryItemComponent> generalRewardItem, advancedRewardItem1, advancedRewardItem2;
  /// The halves of the line that joins the row to the rows above and below, over their backgrounds.
  Handle<Node> levelLimitLineUpSceneObject, levelLimitLineDownSceneObject;
  Handle<Node> levelLimitLineUpBGSceneObject, levelLimitLineDownBGSceneObject;
  Handle<Image> levelLimitImage;
  Handle<Label> levelLimitText;
  BINDINGS(LevelGloryItem, generalRewardItem, advancedRewardItem1, advancedRewardItem2, levelLimitLineUpSceneObject,
           levelLimitLineDownSceneObject, levelLimitLineUpBGSceneObject, levelLimitLineDownBGSceneObject,
           levelLimitImage, levelLimitText)
};

namespace LevelGloryTexts {
inline constexpr TextId kNothingDue{225000028};
inline constexpr TextId kPaidTrackHint{225000029};
}  // namespace LevelGloryTexts
