// Small dialogs that a feature shows and then fills. Showing one drops its listeners.
#pragma once

#include "engine/canvas/toggle.h"
#include "ui/ui_base.h"

/// Asks once more before a step that cannot be undone.
class DoubleConfirmTipUICtrl : public UIWindow {
 public:
  Event<> Event_OkButtonClick;

  DoubleConfirmTipUICtrl& Init(const std::string& titleStr, const std::string& desStr, const std::string& oKButtonStr);
  void OnCreate() override;
  void OnShow() override { Event_OkButtonClick.Clear(); }

  Handle<Label> titleText, desText, oKButtonText;
  Handle<Button> oKButton;

  BINDINGS(DoubleConfirmTipUICtrl, titleText, desText, oKButton, oKButtonText)
};

/// A confirmation with one option, which keeps its state from one showing to the next.
class HasToggleTipUICtrl : public UIWindow {
 public:
  /// With the state of the option.
  Event<bool> Event_OkButtonClick;
  Event<> Event_CancelButtonClick;

  HasToggleTipUICtrl& Init(const std::string& titleStr, const std::string& desStr, const std::string& toggleStr,
                           const std::string& oKButtonStr);
  void OnCreate() override;
  void OnShow() override;

  Handle<Label> titleText, desText, toggleText, oKButtonText;
  Handle<Toggle> toggle;
  Handle<Button> oKButton;

 private:
  void OnCloseButtonClick() override;

  BINDINGS(HasToggleTipUICtrl, titleText, desText, toggle, toggleText, oKButton, oKButtonText)
};

/// A title and a description.
/// The widgets of the description popup.
class DesPopupView : public BindableView {
 public:
  Handle<Label> titleText, contentText;
  BINDINGS(DesPopupView, titleText, contentText)
};

class DesPopupUICtrl : public UIWindow {
 public:
  void SetTileAndContent(const std::string& title, const std::string& content);

  Handle<DesPopupView> view;

 private:
  void OnCloseButtonClick() override { Hide(); }

  BINDINGS(DesPopupUICtrl, view)
};
