// Announces that a discovery has opened a new level of a defence building, and leads to the defence map.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "ui/ui_base.h"

struct MapObjectTableData;

/// The widgets of the announcement of a defence level.
class DefenItemUnlockView : public BindableView {
 public:
  Handle<Image> maskImage, iconImage, lastDefIcon, nextDefIcon, arrowImage;
  Handle<Node> newTipImage;
  Handle<CanvasGroup> bgTrans, pictures, buttons;
  Handle<Label> titleText, desText, levelText, lastDefLevelText, nextDefLevelText, toNextText, goRepairButtonText,
      newTipText, laterButtonText;
  Handle<SkeletonGraphic> effectSkeleton;
  Handle<Button> laterButton, goRepairButton;
  BINDINGS(DefenItemUnlockView, maskImage, iconImage, lastDefIcon, nextDefIcon, arrowImage, newTipImage, bgTrans,
           pictures, buttons, titleText, desText, levelText, lastDefLevelText, nextDefLevelText, toNextText,
           goRepairButtonText, newTipText, laterButtonText, effectSkeleton, laterButton, goRepairButton)
};

class DefenItemUnlockUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow(Ref<const MapObjectTableData> item);
  void OnHide() override;

 private:
  void Fill(const MapObjectTableData& item);
  void ResetForShow();
  void PlayShowAnimation();
  Tween SlideArrowIn();
  void Offer();
  void OnShown();
  void OnGoRepairButtonClick();
  void OnLaterButtonClick();
  void HideThisUI();

  Tween animation_;

  Handle<DefenItemUnlockView> view;
  BINDINGS(DefenItemUnlockUICtrl, view)
};
