/*
 * Shows a title and a scrollable message in a window that a click on the mask around it closes;
 * the message goes through the item into the scroll view.
 */
#include "game/account/dialogs/introduce_ui_ctrl.h"

#include "engine/text/label.h"
#include "game/account/dialogs/double_confirm_item.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(IntroduceUICtrl)

void IntroduceUICtrl::OnShow() {
  Animation().SetMaskClickCallBack(Guarded(this, [this] { Close(); }));
}

void IntroduceUICtrl::SetText(const std::string& title, const std::string& message) {
  titleText->SetText(title);
  item->ShowIn(*msgKDScrollView, message);
}
