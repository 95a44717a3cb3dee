// The screen over the base camp while its land is painted. Its opener calls `MapMgr::EnterTerrainEdit` first.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "ui/ui_base.h"

class BaseCampAnimationTip;

class EditorTerrainUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void OnCloseButtonClick();
  void OnSaveButtonClick();
  void OnConfirmCloseButtonClick();
  /// Keeping the land needs the super month card.
  void OnConfirmButtonClick();
  void OnBuyMonsthCardButtonClick();
  /// Once: a second press while the screen leaves does nothing.
  void ExitTerrainEditor(bool saveData);

  bool leaving_ = false;
  std::vector<Handle<BaseCampAnimationTip>> animatiomList_;
  Handle<CanvasGroup> titleImage;
  Handle<Node> confirmPanel;
  Handle<Button> closeButton, saveButton, confirmCloseButton, confirmButton, buyMonsthCardButton;
  Handle<Label> itemDesText1, itemDesText2;
  BINDINGS(EditorTerrainUICtrl, titleImage, confirmPanel, closeButton, saveButton, confirmCloseButton, confirmButton,
           buyMonsthCardButton, itemDesText1, itemDesText2)
};
