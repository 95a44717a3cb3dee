// The screen of the long-running offers: a tab for each, and the panel of the chosen one.
#pragma once

#include "game/activities/permanent_activity_panels.h"
#include "ui/ui_base.h"

class PermanentActivityItem : public KDScrollViewItem {
 public:
  Event<Ref<PermanentActivityData>> Event_OnItemClick;

  void Refresh(const Ref<PermanentActivityData>& data);

 private:
  void OnAwake() override;
  void OnUpdate() override;

  Ref<PermanentActivityData> data_;

  Handle<Button> itemButton;
  Handle<Label> title, countdown;
  Handle<Node> mask;
  BINDINGS(PermanentActivityItem, itemButton, title, countdown, mask)
};

class PermanentActivityUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Select(Ref<PermanentActivityData> offer);
  /// The panel of the chosen offer's kind, filled with its record.
  void RefreshContent();
  void ResetTitle();
  void PlayTitleAnimation();

  Ref<PermanentActivityData> currentData_;
  Tween tweenAnimation_;

  Handle<KDScrollView> scrollView;
  Handle<PermanentActivity_DiamondA> diamondAContent;
  Handle<PermanentActivity_DiamondB> diamondBContent;
  Handle<PermanentActivity_Recharge> rechargeContent;
  Handle<RectTransform> titleRect, tittleDeractionRect;
  BINDINGS(PermanentActivityUICtrl, scrollView, diamondAContent, diamondBContent, rechargeContent, titleRect,
           tittleDeractionRect)
};
