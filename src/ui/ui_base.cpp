/*
 * Ties a window's panel and close button to its show and hide animations, from nodes found in its
 * attributes.
 */
#include "ui/ui_base.h"

REGISTER_COMPONENT(UIWindow)

void UIWindow::ReadAttributes(Attributes& attributes) {
  if (!attributes.Read("popup", popup_)) popup_ = attributes.FindByName("panel");
  if (!popup_) attributes.Fail("a window needs a node \"panel\"");
  if (attributes.Read("closer", closer_)) return;
  if (const Handle<Node> closer = attributes.FindByName("closeButton")) closer_ = closer->GetComponent<Button>();
}

void UIWindow::BeforeCreate() {
  if (closer_) closer_->onClick.Add(this, &UIWindow::OnCloseButtonClick);
}

void UIWindow::BeforeShow() {
  closing_ = false;
  TransformExpansion::PlayUIAnimation(popup_, UIAnimationEnum::Appear);
}

void UIWindow::Close(Action then) {
  // The exchange returns the old flag, so a second click during the animation starts nothing and
  // its `then` is dropped.
  if (std::exchange(closing_, true)) return;
  TransformExpansion::PlayUIAnimation(popup_, UIAnimationEnum::Hide).OnUIComplete([this, then = std::move(then)] {
    Hide();
    if (then) then();
  });
}
