#include "game/hud/link_server_ui_ctrl.h"

REGISTER_COMPONENT(LinkServerUICtrl)

void LinkServerUICtrl::ShowShopping() {
  constexpr TextId kBuying = 220000039;
  shopping->SetActive(true);
  interacting->SetActive(false);
  ShowDots(shoppingText, kBuying, 0);
}

void LinkServerUICtrl::ShowInteracting() {
  constexpr TextId kWaiting = 201000054;
  constexpr float kUnseenSeconds = 0.3f;
  shopping->SetActive(false);
  interacting->SetActive(false);
  reveal_ = Tweens::Delay(kUnseenSeconds, [this] { interacting->SetActive(true); }).SetTarget(this);
  iconTween_ = Tweens::LocalRotate(interactingIcon, {0, 0, -360}, 1, RotateMode::Add)
                   .SetEase(Ease::Linear)
                   .SetLoops(Tween::kForever);
  ShowDots(interactingText, kWaiting, 0);
}

void LinkServerUICtrl::ShowDots(const Handle<Label>& label, TextId text, std::size_t dots) {
  constexpr float kStepSeconds = 0.5f;
  label->SetText(L10Mgr::GetText(text) + std::string(pointArray[dots]));
  textTween_ =
      Tweens::Delay(kStepSeconds, [=, this] { ShowDots(label, text, (dots + 1) % pointArray.size()); }).SetTarget(this);
}

void LinkServerUICtrl::Stop() {
  textTween_.Kill();
  iconTween_.Kill();
  reveal_.Kill();
}
