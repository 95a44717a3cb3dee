// The breakthrough of a family's last kind: its costs stand around the ghost of the target, and fly into it.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/collection/my_monster_model.h"
#include "game/hud/supply_bars.h"
#include "game/hud/widgets/small_widgets.h"
#include "tables/article.h"
#include "ui/ui_base.h"

/// One cost: a supply, or a single monster.
class BreakThroughItem : public BindableView {
 public:
  /// A monster's slot is filled if the player has at least `ordinal` of the kind.
  void Init(const Article& cost, int ordinal);
  /// Backs away from a world position, and dives into it.
  Sequence FlyInto(Vec3 target);

 private:
  void ShowSupply(const Article& cost);
  void ShowMonster(int id, int ordinal);

  std::optional<Vec2> home_;
  Handle<CanvasGroup> group;
  Handle<Image> qualityImage, objectIcon;
  Handle<Label> levelText, progressText;
  BINDINGS(BreakThroughItem, group, qualityImage, objectIcon, levelText, progressText)
};

class MonsterbreakthroughUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(Ref<MyMonsterData> kind);
  void OnHide() override { show_.Kill(); }

 private:
  /// Lays out the slots of `costList`.
  void InitBreakThrough();
  /// Puts everything back as it was before a breakthrough played.
  void InitAnimation();
  void ShowControls(bool shown);
  void OnBreakThroughButtonClick();
  void PlayBreakThroughAnimation();
  Tween Swell(bool isLast);
  void Burst();

  Ref<MyMonsterData> breakThroughMonsterData;
  /// One for each slot: the monsters, with the supplies after the third.
  std::vector<Article> costList;
  /// The slots that have a cost.
  int slotCount_ = 0;
  Tween show_;

  Handle<BreakThroughBar> breakThroughBar;
  Handle<GoldBarComponent> goldBar;
  Handle<Button> breakThroughButton, backButton, helpButton, closeButton;
  Handle<CanvasGroup> skeletonCanvasGroup;
  Handle<SkeletonGraphic> skeletonGraphic, baoSkeleton, shanSkeleton;
  Handle<Label> targetLevelText, breakThroughText;
  Handle<Image> targetQualityImage;
  Handle<Node> shake;
  std::vector<Handle<BreakThroughItem>> breakThroughList;
  BINDINGS(MonsterbreakthroughUICtrl, breakThroughBar, goldBar, breakThroughButton, backButton, helpButton, closeButton,
           skeletonCanvasGroup, skeletonGraphic, baoSkeleton, shanSkeleton, targetLevelText, breakThroughText,
           targetQualityImage, shake, breakThroughList)
};
