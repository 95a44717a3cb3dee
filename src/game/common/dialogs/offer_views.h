// Two screens that have their widgets but no behaviour; nothing opens them.
#pragma once

#include "ui/ui_base.h"

class BuySpecialOfferView : public UIBase {
 public:
  Handle<Button> helpButton, okButton;
  Handle<Image> iconImage, costImage;
  Handle<Label> desText, costText, timeText;

  // The binding list repeats the names of the handles declared above, so a renamed or added widget
  // has to change in both places.
  BINDINGS(BuySpecialOfferView, helpButton, okButton, iconImage, costImage, desText, costText, timeText)
};

// Like the screen above, it derives from UIBase directly and not from UIWindow.
class SellItemView : public UIBase {
 public:
  Handle<Button> okButton, cancelButton;
  Handle<Image> iconImage, levelImage;
  Handle<Label> desText, titleText, okButtonText;

  BINDINGS(SellItemView, okButton, cancelButton, iconImage, levelImage, desText, titleText, okButtonText)
};
