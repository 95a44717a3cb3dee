// Self-help for a game that misbehaves: clearing the local data, handing in the logs, or writing to us.
#pragma once

#include "game/account/dialogs/double_confirm_item.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

class RepairItem : public KDScrollViewItem {
 public:
  Handle<Button> button;
  Handle<Label> content;
  BINDINGS(RepairItem, button, content)
};

class RepairUICtrl : public UIWindow {
 public:
  enum class RepairTypeEnum { ClearDataCache, ReportLog, ContactUs };

  void OnCreate() override;
  void OnShow() override;

 private:
  void OnUpdate() override;
  void Choose(RepairTypeEnum type);
  void ShowCountdown();
  void ClosePanel();
  void Confirm();

  Handle<Label> repairTitle, doubleConfimTitle, doubleConfirmContent, confirmText, cancleText;
  Handle<KDScrollView> scrollView, msgKDScrollView;
  Handle<DoubleConfirmItem> item;
  Handle<Node> doubleConfirm;
  Handle<Button> closeDoubleConfimButton, confimButton, cancleButton;
  /// What the open panel asks about.
  std::optional<RepairTypeEnum> repairType_;
  /// Seconds until it can be confirmed.
  float timer_ = 0;
  BINDINGS(RepairUICtrl, repairTitle, doubleConfimTitle, doubleConfirmContent, confirmText, cancleText, scrollView,
           msgKDScrollView, item, doubleConfirm, closeDoubleConfimButton, confimButton, cancleButton)
};
