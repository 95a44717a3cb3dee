// A help window: `UIMgr::ShowUI<IntroduceUICtrl>()->SetText(title, message)`.
#pragma once

#include "game/account/dialogs/double_confirm_item.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

// Showing the window fills in no text by itself, so whoever opens it also has to call `SetText`,
// or the labels keep what they held.
class IntroduceUICtrl : public UIWindow {
 public:
  void OnShow() override;
  void SetText(const std::string& title, const std::string& message);

 private:
  Handle<Label> titleText;
  Handle<KDScrollView> msgKDScrollView;
  Handle<DoubleConfirmItem> item;
  BINDINGS(IntroduceUICtrl, titleText, msgKDScrollView, item)
};
