// The level pass as a panel of the gift centre.
#pragma once

#include "ui/kd_scroll_view.h"

class LevelGloryInterface : public BindableView {
 public:
  void Show() { RefreshUI(); }
  void RefreshUI();

 private:
  void OnAwake() override;
  // Refills the rows only, where `RefreshUI` also scrolls to the claimed level, sets the buy
  // button and hides the tip.
  void FillList();
  void Claim();
  void OnTipButton();
  void OnBuyButton();
  void BuyGloryCallback();

  // The pending hiding of the tip, kept so that a new tap can cancel it.
  Tween tipTimer_;

  Handle<Node> advanceGloryImage, tipTrans;
  Handle<Button> buyGloryButton, tipButton;
  Handle<Label> tipText;
  Handle<KDScrollView> scrollView;
  BINDINGS(LevelGloryInterface, advanceGloryImage, tipTrans, buyGloryButton, tipButton, tipText, scrollView)
};
