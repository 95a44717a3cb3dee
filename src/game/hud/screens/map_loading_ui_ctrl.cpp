#include "game/hud/screens/map_loading_ui_ctrl.h"

#include "engine/scene/time.h"
#include "l10n/l10_mgr.h"

REGISTER_COMPONENT(MapLoadingUICtrl)

namespace {

constexpr TextId kMapLoadingText{296000032};
constexpr TextId kProgressText{217000002};
/// No dot, and then one more each second.
constexpr float kDotCycleSeconds = 6;

}  // namespace

void MapLoadingUICtrl::SetMapLoadValue(float progress) {
  const float share = Clamp01(progress);
  progressText->SetText(Format("{0}......({1})%", L10Mgr::GetText(kProgressText), static_cast<int>(share * 100)));
  loadingSlider->SetFillAmount(share);
}

void MapLoadingUICtrl::OnUpdate() {
  dotSeconds_ = sliderSceneObject->ActiveSelf() ? std::fmod(dotSeconds_ + Time::Delta(), kDotCycleSeconds) : 0;
  desText->SetText(L10Mgr::GetText(kMapLoadingText) + std::string(static_cast<std::size_t>(dotSeconds_), '.'));
}
