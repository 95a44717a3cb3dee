// The goal of the running chapter, which its HUD shows for a moment on request: `<ChapterTaskTrack/>`.
#pragma once

#include "ui/bindable_view.h"

class ChapterTaskTrackComponent : public BindableView {
 public:
  /// Whenever its HUD is shown.
  void Init();
  void RefreshUI();
  void PlayTaskTipAnimation();

 private:
  void OnAwake() override;

  bool isPlayAnimation_ = false;
  int hideTimer_ = 0;

  Handle<Label> sliderText, nameText;
  Handle<Image> sliderValue, targetImage;
  Handle<Node> taskAreaTrans;
  BINDINGS(ChapterTaskTrackComponent, sliderText, nameText, sliderValue, targetImage, taskAreaTrans)
};
