// The formation editor's screen: the stock of buildings, two view filters, and the ways out.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "framework/screen_adaptation_util.h"
#include "game/defence/edit_formation_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// A place in the stock, out of which a building is pulled upwards.
class EditFormationItem : public KDScrollViewItem {
 public:
  /// None for an empty place.
  void SetData(EditFormationModel::Group data);

 private:
  void OnAwake() override;
  void Event_DragHandler(const PointerEvent& event);
  // A drag that begins, the list's scrolling and the finger's going up put the card back.
  void Event_OnBeginDragHandler();
  void Event_PointerUpHandler();

  EditFormationModel::Group data_;
  /// The drag events for which the card has been pulled all the way up.
  int waitAmount_ = 0;
  Handle<Image> bgImage, iconImage, virtualBoxImage;
  Handle<Label> levelText, amountText;
  BINDINGS(EditFormationItem, bgImage, iconImage, virtualBoxImage, levelText, amountText)
};

/// The widgets of the formation editor's screen.
class EditFormationUIView : public BindableView {
 public:
  Handle<Button> removeAllButton, reconnaissanceButton, onlyShowWallButton, completeButton, cancelButton,
      operationDisplayButton;
  /// The looks of the two filter buttons, which tell whether their filter is on.
  Handle<Image> reconnaissanceButtonContent, onlyShowWallButtonContent;
  Handle<RectTransform> leftMenuImage;
  Handle<KDScrollView> editFormationScrollView;
  BINDINGS(EditFormationUIView, removeAllButton, reconnaissanceButton, reconnaissanceButtonContent, onlyShowWallButton,
           onlyShowWallButtonContent, completeButton, cancelButton, operationDisplayButton, leftMenuImage,
           editFormationScrollView)
};

class EditFormationUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  /// Continues the interrupted edit, or drops it.
  void OnShow(bool continueEdit);
  void OnHide() override;

 private:
  enum class Filter { None, OnlyWalls, Reconnaissance };

  void OnUpdate() override { EditFormationModel::UpdateDrag(); }
  void Event_EditFormationRefreshHandler();
  /// Remove-all only works with something on the map; completing, only with nothing left in the stock.
  void ShowButtonAlpha();
  void Event_AdaptationChangeHandler(RectTransform& area);
  void FitStockToCells();
  void SetFilter(Filter filter);
  /// Every placed building shown, the stock too, and no cells outlined.
  void RecoveryState() { SetFilter(Filter::None); }
  void RefreshOnlyShowWallButton();
  void RefreshReconnaissanceButton();
  /// Pressed while it is on, a filter goes off; another that was on goes off for it.
  void ToggleFilter(Filter filter, int analyticsEvent);
  void OnOnlyShowWallButtonClick();
  void OnReconnaissanceButtonClick();
  void OnOperationDisplayButtonClick();
  void PointMenuButton();
  void OnRemoveAllButtonClick();
  void OnCompleteButtonClick();
  void OnCancelButtonClick();
  /// The cancel was confirmed: every building goes back where it stood.
  void Event_CancelButtonClickHandler();
  void Leave();

  Filter filter_ = Filter::None;
  /// Whether the menu is slid in.
  bool operationDisplay_ = true;
  /// The safe area's right offset, which the menu must also cross.
  float leaveLenght_ = 0;

  Handle<EditFormationUIView> view;
  Handle<ScreenAdaptationUtil> screenAdaptationUtil;
  BINDINGS(EditFormationUICtrl, view, screenAdaptationUtil)
};
