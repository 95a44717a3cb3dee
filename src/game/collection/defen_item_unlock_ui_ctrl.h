// Announces that a discovery has opened a new level of a defence building, and leads to the defence map.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "ui/ui_base.h"

struct MapObjectTableData;
class MapObject;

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
  /// The defence building of the row's type that the announcement of that row leads to.
  static Loan<MapObject> BuildingToShow(const MapObjectTableData& building);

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
  void ShowTheBuilding();
  /// Once the defence map's HUD is the top screen.
  void ShowTheBuildingInView();

  Tween animation_;
  /// The building whose levels the announcement shows.
  Ref<const MapObjectTableData> building_;
  /// Until the defence map that the button leads to has come.
  bool leading_ = false;
  /// From then until no window stands over the map, as the summary of the defences since the last look may.
  bool showing_ = false;

  Handle<DefenItemUnlockView> view;
  BINDINGS(DefenItemUnlockUICtrl, view)
};
