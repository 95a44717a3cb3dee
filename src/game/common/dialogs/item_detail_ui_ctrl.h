// The dialogs that describe one item. Each is shown with the item's id.
#pragma once

#include "ui/ui_base.h"

class ItemDialog : public UIWindow {
 public:
  void OnShow(int itemId);

  Handle<Label> desText, levelText, nameText;
  Handle<Image> iconImage, gradeImage;

  BINDINGS(ItemDialog, desText, levelText, nameText, iconImage, gradeImage)
};

class ItemDetailUICtrl : public ItemDialog {
 public:
  void OnCreate() override;

  Handle<Button> okButton, cancelButton;

  BINDINGS(ItemDetailUICtrl, okButton, cancelButton)
};

/// Asks whether to delete the item.
class ItemDeleteUICtrl : public ItemDialog {
 public:
  /// True to delete. Showing drops its listeners.
  Event<bool> Event_ItemDeleteUIResponse;

  void OnCreate() override;
  void OnShow(int itemId);

  Handle<Button> deleteButton, cancelButton;

 private:
  void OnCloseButtonClick() override { Respond(false); }
  void Respond(bool deletes);

  BINDINGS(ItemDeleteUICtrl, deleteButton, cancelButton)
};
