// The nest's screen: who sleeps in which place, when they wake, and a table of the nest's levels.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// The sign over a sleeper, which comes and goes while its node is active.
class BiologySleepTimeMgr : public BindableView {
 private:
  void OnEnable() override { Show(true); }
  void OnDisable() override;
  void Show(bool shown);

  int timer_ = 0;

  Handle<Node> sign;
  BINDINGS(BiologySleepTimeMgr, sign)
};

/// One place of the nest.
class BiologiacalRecoveryItem : public BindableView {
 public:
  /// The month card's place.
  static constexpr int Base_MonthlyCard = 5;

  Event<const BiologiacalRecoveryItem&> Event_OnLockButtonClick;

  /// `monsterId` is 0 for an empty place.
  void Refresh(bool locked, int monsterId);
  bool IsMonthCardSlot() const { return onlyId == Base_MonthlyCard; }
  /// The player level that opens an ordinary place.
  int UnlockLevel() const;

  Handle<Button> lockedButton;

 private:
  void OnAwake() override;

  int onlyId = 0;
  Handle<Image> baseImage;
  Handle<Label> unlocklevel;
  Handle<SkeletonGraphic> monster;
  BINDINGS(BiologiacalRecoveryItem, lockedButton, onlyId, baseImage, unlocklevel, monster)
};

class BiologicalRecoveryUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void RefreshRecoveryUI();

 private:
  void OnUpdate() override;
  void ExplainLock(const BiologiacalRecoveryItem& slot);
  void ShowLevels();

  Handle<Label> titleText, describeText, countdown, diamondCount, unlockCondition_1;
  Handle<Button> helpButton, skipButton, closeDetailButton;
  std::vector<Handle<BiologiacalRecoveryItem>> itemList;
  Handle<Node> batchRow, unlockCondition, detailContent;
  Handle<KDScrollView> scrollView;
  BINDINGS(BiologicalRecoveryUICtrl, titleText, describeText, countdown, diamondCount, unlockCondition_1, helpButton,
           skipButton, closeDetailButton, itemList, batchRow, unlockCondition, detailContent, scrollView)
};
