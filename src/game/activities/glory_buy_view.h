// The widgets of a screen that sells the paid track of a pass: `<GloryBuyWindow/>`.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "ui/bindable_view.h"

class GloryBuyView : public BindableView {
 public:
  Handle<Node> outLine;
  Handle<Image> gloryIconImage, icon1, icon2, icon3;
  Handle<Label> titleText, des1Text, des2Text, buyButtonText, count1Text, count2Text, count3Text;
  Handle<Button> buyButton, closeButton;
  // The show after a purchase.
  Handle<Image> buySucceesMask, buySuccesTipImage;
  Handle<SkeletonGraphic> buySucceesAnimation;
  Handle<Label> buySuccesTipText;

  BINDINGS(GloryBuyView, outLine, gloryIconImage, icon1, icon2, icon3, titleText, des1Text, des2Text, buyButtonText,
           count1Text, count2Text, count3Text, buyButton, closeButton, buySucceesMask, buySuccesTipImage,
           buySucceesAnimation, buySuccesTipText)
};
