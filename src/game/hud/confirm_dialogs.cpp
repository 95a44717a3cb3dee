/*
 * Fills the dialogs with text and turns button taps into events for the feature that opened them.
 * A caller shows a confirmation first and adds its listeners afterwards, since `OnShow` would drop
 * earlier ones. On a tap the window starts to close before the event is raised.
 */
#include "game/hud/confirm_dialogs.h"

REGISTER_COMPONENT(DoubleConfirmTipUICtrl)
REGISTER_COMPONENT(HasToggleTipUICtrl)
REGISTER_COMPONENT(DesPopupUICtrl)
REGISTER_COMPONENT(DesPopupView)

DoubleConfirmTipUICtrl& DoubleConfirmTipUICtrl::Init(const std::string& titleStr, const std::string& desStr,
                                                     const std::string& oKButtonStr) {
  titleText->SetText(titleStr);
  desText->SetText(desStr);
  oKButtonText->SetText(oKButtonStr);
  return *this;
}

void DoubleConfirmTipUICtrl::OnCreate() {
  oKButton->onClick.Add(this, [this] {
    // A further tap during closing is dropped, so the listeners do not run again for it.
    if (IsClosing()) return;
    Close();
    Event_OkButtonClick.Raise();
  });
}

HasToggleTipUICtrl& HasToggleTipUICtrl::Init(const std::string& titleStr, const std::string& desStr,
                                             const std::string& toggleStr, const std::string& oKButtonStr) {
  titleText->SetText(titleStr);
  desText->SetText(desStr);
  toggleText->SetText(toggleStr);
  oKButtonText->SetText(oKButtonStr);
  return *this;
}

void HasToggleTipUICtrl::OnCreate() {
  oKButton->onClick.Add(this, [this] {
    if (IsClosing()) return;
    Close();
    Event_OkButtonClick.Raise(toggle->IsOn());
  });
}

void HasToggleTipUICtrl::OnShow() {
  // Both lists are cleared because one showing ends in one answer, and the listener for the other
  // would otherwise still be waiting at the next.
  Event_OkButtonClick.Clear();
  Event_CancelButtonClick.Clear();
}

void HasToggleTipUICtrl::OnCloseButtonClick() {
  if (IsClosing()) return;
  Close();
  Event_CancelButtonClick.Raise();
}

void DesPopupUICtrl::SetTileAndContent(const std::string& title, const std::string& content) {
  view->titleText->SetText(title);
  view->contentText->SetText(content);
}
