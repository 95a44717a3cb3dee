// The screen of the hatching activity: a card for each task.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "game/activities/merge_activity_model.h"
#include "game/hud/object_box.h"
#include "ui/kd_slider.h"
#include "ui/ui_base.h"

// Declares the card for one task of the hatching activity and the window that holds the cards. The
// window supplies each card's entry and starts its show animation. The card keeps the entry, draws
// itself as a task or as an offer, and reports payments through its event, on which the window
// refreshes every card.
class MergeActivityItem : public BindableView {
 public:
  /// A reward or a purchase has been paid.
  Event<> Event_OnPaid;

  /// Hides the card when there is no entry for it.
  void Refresh(Ref<MergeActivityItemData> data);
  void PlayShowAnimation();

 private:
  void OnAwake() override;
  // Chooses between DrawTask and DrawGoods. It needs an entry in data_, and also runs alone
  // whenever that entry's count changes.
  void Draw();
  void DrawTask();
  void DrawGoods();

  // Shared with the model, which changes its counters in place; null while the card is hidden.
  Ref<MergeActivityItemData> data_;

  // Of task and shop one is shown at a time; price is hidden when the offer is sold out.
  Handle<Node> task, shop, price;
  Handle<Image> taskRarity, commodityRarity;
  Handle<Label> taskDescribe, progressText, taskRewardCount, canReceiveText, cannotReceiveText;
  Handle<Label> limited, count, commodityDescribe, orginalPrice, currentPrice, connotBuyText;
  Handle<KDSlider> taskProgress;
  Handle<ObjectBox> taskReward;
  Handle<Button> receiveButton, buyButton, monsterButton;
  Handle<SkeletonGraphic> monster;
  // A higher star stands for five levels, a lower one for a single level.
  std::vector<Handle<Image>> higherStarts, lowerStarts;
  BINDINGS(MergeActivityItem, task, shop, price, taskRarity, commodityRarity, taskDescribe, progressText,
           taskRewardCount, canReceiveText, cannotReceiveText, limited, count, commodityDescribe, orginalPrice,
           currentPrice, connotBuyText, taskProgress, taskReward, receiveButton, buyButton, monsterButton, monster,
           higherStarts, lowerStarts)
};

class MergeActivityUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void RefreshCards();

  // Matched to the model's entries by position.
  std::vector<Handle<MergeActivityItem>> itemList;
  BINDINGS(MergeActivityUICtrl, itemList)
};
