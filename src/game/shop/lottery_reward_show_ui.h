// The cards of a lottery draw: laid out face down, turned over one by one or all at once, the rarest first.
#pragma once

#include <vector>

#include "base/event.h"
#include "data.pb.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "resources/view_pool.h"
#include "tables/table_enums.h"
#include "ui/bindable_view.h"

/// One card. Each rarity has a template of its own, with its art and animations.
class LotteryRewardSkeleton : public BindableView {
 public:
  Event<Handle<LotteryRewardSkeleton>> Event_ShowStart;
  Event<Handle<LotteryRewardSkeleton>> Event_ShowOver;

  void Init(Vec3 start, int objectId);
  /// Turns over after the delay, even while taps are blocked.
  void Open(float delay);
  float ClickLength() const;

  Handle<Button> button;
  bool hasOpen = false;
  RarityEnum rarityEnum = RarityEnum::None;

 private:
  void OnAwake() override;
  void OnClick();
  void TurnOver();

  Handle<SkeletonGraphic> skeleton;
  Handle<Image> spriteRenderer;
  Handle<Label> nameText, levelText;
  Handle<Node> faceGroup;
  BINDINGS(LotteryRewardSkeleton, button, skeleton, spriteRenderer, nameText, levelText, faceGroup)
};

class LotteryRewardSkeletonC : public LotteryRewardSkeleton {};
class LotteryRewardSkeletonB : public LotteryRewardSkeleton {};
class LotteryRewardSkeletonA : public LotteryRewardSkeleton {};
class LotteryRewardSkeletonS : public LotteryRewardSkeleton {};

/// Clears the events of a card as it goes back, alone or with all the others.
template <class Card>
class LotteryCardPool : public ViewPool<Card> {
 public:
  explicit LotteryCardPool(std::string templateName)
      : ViewPool<Card>(std::move(templateName), PoolMgr::PoolRoot, {.beforeOne = &Forget, .beforeAll = &Forget}) {}

 private:
  static void Forget(Card& card) {
    card.Event_ShowStart.Clear();
    card.Event_ShowOver.Clear();
  }
};

inline LotteryCardPool<LotteryRewardSkeletonC> PoolMgr_LotteryRewardSkeletonC{"LotteryRewardSkeletonC"};
inline LotteryCardPool<LotteryRewardSkeletonB> PoolMgr_LotteryRewardSkeletonB{"LotteryRewardSkeletonB"};
inline LotteryCardPool<LotteryRewardSkeletonA> PoolMgr_LotteryRewardSkeletonA{"LotteryRewardSkeletonA"};
inline LotteryCardPool<LotteryRewardSkeletonS> PoolMgr_LotteryRewardSkeletonS{"LotteryRewardSkeletonS"};

class LotteryRewardShowUI : public BindableView {
 public:
  /// Whether taps on cards are blocked while an S or A card opens.
  static inline bool stopClick = false;
  static inline bool openAll = false;

  Event<> Event_ShowRewardOver;

  /// The reward's floating objects, at most seven.
  void ShowReward(const data::RewardData& reward);
  bool ExitRarity(RarityEnum rarity) const;
  const std::vector<Handle<LotteryRewardSkeleton>>& Cards() const { return allLotteryList; }
  int ShowCount() const { return showCount; }

 private:
  static constexpr int kCentre = 6;

  void OnAwake() override;
  void Place(int objectId, int place);
  void SetCardsInteractable(bool interactable);
  void OnShowStart(Handle<LotteryRewardSkeleton> card);
  void OnShowOver(Handle<LotteryRewardSkeleton> card);
  void OpenAll();
  void Close();

  Handle<Button> openAllButton, closeButton;
  Handle<Label> openAllButtonText, closeButtonText;
  Handle<Node> panel;
  std::vector<Handle<Node>> skeletonPostionList;
  std::vector<Handle<LotteryRewardSkeleton>> allLotteryList;
  int showCount = 0;
  BINDINGS(LotteryRewardShowUI, openAllButton, closeButton, openAllButtonText, closeButtonText, panel,
           skeletonPostionList)
};
