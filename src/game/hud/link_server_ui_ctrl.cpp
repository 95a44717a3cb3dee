/*
 * Shows the waiting screen in a shopping or an interacting form, each with a text whose dots
 * change on a timer. The interacting form also spins an icon, and OnUpdate reveals its parts after
 * a short delay.
 */
#include "game/hud/link_server_ui_ctrl.h"

#include "engine/scene/time.h"

REGISTER_COMPONENT(LinkServerUICtrl)

namespace {

constexpr TextId kBuying = 220000039;
constexpr TextId kWaiting = 201000054;
constexpr float kDotSeconds = 0.5f;
constexpr float kUnseenSeconds = 0.3f;

}  // namespace

// Ends both tweens of an earlier showing; ShowDots renews itself, so a leftover chain would
// advance the shared index as well.
void LinkServerUICtrl::OnShow() {
  index = 0;
  interactingTimer = 0;
  textTween.Kill();
  iconTween.Kill();
}

void LinkServerUICtrl::ShowShopping() {
  showInteracting = false;
  shopping->SetActive(true);
  interacting->SetActive(false);
  ShowDots(shoppingText, kBuying);
}

void LinkServerUICtrl::ShowInteracting() {
  showInteracting = true;
  shopping->SetActive(false);
  interacting->SetActive(true);
  interactingIcon->SetActive(false);
  interactingText->SetActive(false);
  interactingPlate->SetActive(false);
  ShowDots(interactingText, kWaiting);
  SpinIcon();
}

void LinkServerUICtrl::OnUpdate() {
  if (!showInteracting) return;
  interactingTimer += Time::Delta();
  // A wait shorter than 0.3 seconds shows no plate. Once the icon is on, later frames stop here.
  if (interactingTimer < kUnseenSeconds || interactingIcon->ActiveSelf()) return;
  interactingPlate->SetActive(true);
  interactingIcon->SetActive(true);
  interactingText->SetActive(true);
}

// Runs again every half second. After index 3 comes 4, which wraps to 0, so a full round takes 2
// seconds.
void LinkServerUICtrl::ShowDots(const Handle<Label>& label, TextId text) {
  if (index >= pointArray.size()) index = 0;
  label->SetText(L10Mgr::GetText(text) + std::string(pointArray[index]));
  textTween = Tweens::Delay(kDotSeconds, [=, this] {
                ++index;
                ShowDots(label, text);
              }).SetTarget(this);
}

void LinkServerUICtrl::SpinIcon() {
  iconTween = Tweens::LocalRotate(interactingIcon, {0, 0, -360}, 1, RotateMode::Add)
                  .SetEase(Ease::Linear)
                  .SetLoops(Tween::kForever);
}
