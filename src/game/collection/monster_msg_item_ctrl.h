// The card of one kind of monster in the collection.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "game/collection/my_monster_model.h"
#include "ui/kd_scroll_view_item.h"

/// The widgets of the card of a kind.
class MonsterMsgItemView : public BindableView {
 public:
  Handle<Image> monsterIconImage, monsterQualityImage;
  Handle<RectTransform> amountParent;
  Handle<Button> monsterMsgButton, mergeButton, breakThroughButton;
  Handle<Label> monsterLevelText, monsterAmountText, monsterAmountNewText, monsterNameText, mergeButtonText,
      breakThroughButtonText;
  Handle<SkeletonGraphic> skeleton;
  BINDINGS(MonsterMsgItemView, monsterMsgButton, mergeButton, breakThroughButton, monsterIconImage, monsterQualityImage,
           amountParent, monsterLevelText, monsterAmountText, monsterAmountNewText, monsterNameText, mergeButtonText,
           breakThroughButtonText, skeleton)
};

class MonsterMsgItemCtrl : public KDScrollViewItem {
 public:
  Event<Ref<MyMonsterData>> Event_OnMonsterMsgButtonClick;
  Event<Ref<MyMonsterData>, Handle<MonsterMsgItemCtrl>> Event_OnMergeButtonClick;

  const Ref<MyMonsterData>& Data() const { return data_; }
  void SetData(Ref<MyMonsterData> kind);
  /// Shows the count as it was before so many monsters came.
  void HoldBack(int gained);
  /// Counts them in.
  void PlayAnimation(int gained);

 private:
  void OnAwake() override;
  /// Shows the one button that the kind has now, and gives it.
  Handle<Button> ShowButton();
  void PlayAddAnimation();

  Ref<MyMonsterData> data_;
  Tween sequence_;

  Handle<MonsterMsgItemView> monsterMsgView;
  BINDINGS(MonsterMsgItemCtrl, monsterMsgView)
};
