/*
 * Shows how far a map has loaded. SetMapLoadValue writes the percentage and fills the bar, while
 * OnUpdate adds a dot to the label about once a second as long as SetInfo has switched that on.
 */
#include "game/hud/screens/map_loading_ui_ctrl.h"

#include "engine/scene/time.h"
#include "l10n/l10_mgr.h"

REGISTER_COMPONENT(MapLoadingUICtrl)

namespace {

constexpr TextId kProgressText{217000002};
constexpr float kDotSeconds = 1;
constexpr int kMostDots = 5;

}  // namespace

void MapLoadingUICtrl::OnCreate() { loadingSlider->SetFillAmount(0); }

void MapLoadingUICtrl::SetInfo(bool value) {
  needSlider = value;
  sliderSceneObject->SetActive(value);
}

void MapLoadingUICtrl::SetMapLoadValue(float percent) {
  const float share = std::min(percent, 1.f);
  desText->SetText(progressContent);
  // The cast cuts off fractions: 0.299 reads 29, and 1.3, capped above, reads 100.
  progressText->SetText(Format("{0}......({1})%", L10Mgr::GetText(kProgressText), static_cast<int>(share * 100)));
  loadingSlider->SetFillAmount(Clamp01(share));
}

void MapLoadingUICtrl::OnUpdate() {
  if (!needSlider) return;
  mTimer += Time::Delta();
  if (mTimer <= kDotSeconds) return;
  mTimer = 0;
  desText->SetText(desText->Text() + '.');
  // Counts 1 to 5 keep their dot; at 6 the label drops back to the bare text within the same
  // frame.
  if (++index > kMostDots) {
    desText->SetText(progressContent);
    index = 0;
  }
}
